#pragma once
// Points HOME and XDG_CONFIG_HOME at a fresh temporary folder for its
// lifetime, so a window test never reads or writes the user's settings.

#include <QByteArray>
#include <QTemporaryDir>

namespace tarnwell::test {

class ScopedTestHome {
  public:
    ScopedTestHome();
    ~ScopedTestHome();
    ScopedTestHome(const ScopedTestHome&) = delete;
    ScopedTestHome& operator=(const ScopedTestHome&) = delete;

  private:
    QTemporaryDir home_;
    QByteArray oldHome_;
    QByteArray oldConfig_;
};

}  // namespace tarnwell::test
