#pragma once
// Points HOME and XDG_CONFIG_HOME at a fresh temporary folder for its
// lifetime, so a window test never reads or writes the user's settings.

#include "support/ScopedEnvironment.h"
#include "support/TempTree.h"

namespace tarnwell::test {

class ScopedTestHome {
  private:
    TempTree home_;

  public:
    ScopedEnvironment home{"HOME", home_.Root()};
    ScopedEnvironment config{"XDG_CONFIG_HOME", home_.Path(".config")};
};

}  // namespace tarnwell::test
