// The test program of the screens: the same main, with a QApplication for the widgets.
#define VD_WIDGET_TESTS 1
#include "support/test_main.cpp"
