#pragma once

#include "support/fake_plugins.h"

namespace vd::test {

// The fake keyring of FakeSecretStore on a desktop that may have no keyring service at all:
// with `noKeyring` set nothing is even asked.
class SwitchableKeyring : public FakeSecretStore {
public:
    bool isAvailable() override { return !noKeyring; }
    bool noKeyring = false;
};

} // namespace vd::test
