# Writes the CTest file that runs a test program one suite at a time, each case of a suite in a
# child process of its own (the program's --each-case-in-child), after the build:
#
#   cmake -D PROGRAM=<test program> -D OUTPUT=<ctest file> -D WORKING_DIRECTORY=<folder>
#         -D ENVIRONMENT=<a;b> -D CASE_TIMEOUT=<seconds> -P suite_tests.cmake
#
# A suite's time limit is its case limit times its cases (the program stops a case that runs past
# its own limit); its cost is its case count, so that CTest starts the larger suites first.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ENVIRONMENT} ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE listed ERROR_QUIET TIMEOUT 120)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "Could not list the tests of ${PROGRAM}: ${listed}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite} 0)
  elseif(suite AND line MATCHES "^  [^ ]")
    string(REGEX REPLACE "^  ([^ ]+).*" "\\1" name "${line}")
    # Disabled cases run only when asked for by name.
    if(NOT name MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
      math(EXPR cases_${suite} "${cases_${suite}} + 1")
    endif()
  endif()
endforeach()

set(script "")
foreach(suite IN LISTS suites)
  if(cases_${suite} EQUAL 0)
    continue()
  endif()
  math(EXPR limit "${CASE_TIMEOUT} * ${cases_${suite}} + 60")
  string(APPEND script
    "add_test([==[${suite}]==] [==[${PROGRAM}]==] --each-case-in-child [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
    " ENVIRONMENT [==[${ENVIRONMENT}]==] TIMEOUT ${limit} COST ${cases_${suite}} SKIP_RETURN_CODE 77)\n")
endforeach()
file(WRITE ${OUTPUT} "${script}")
