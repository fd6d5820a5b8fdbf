/*
 * Points HOME and XDG_CONFIG_HOME at a temporary folder (the config folder being its .config)
 * while the object lives. The destructor puts HOME back and unsets XDG_CONFIG_HOME when its old
 * value was empty or unset.
 */
#include "ScopedTestHome.h"

#include <QtGlobal>

namespace tarnwell::test {

ScopedTestHome::ScopedTestHome()
    : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", home_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home_.path() + QStringLiteral("/.config")).toLocal8Bit());
}

ScopedTestHome::~ScopedTestHome() {
    qputenv("HOME", oldHome_);
    if (oldConfig_.isEmpty()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
}

}  // namespace tarnwell::test
