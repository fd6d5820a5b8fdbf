/*
 * Reports whether the backup tree holds an entry, testing links themselves rather than what they
 * name.
 */
#include "EngineFixture.h"

#include <sys/stat.h>

namespace tarnwell::test {

bool EngineTest::BackedUp(const std::string& relative) const {
    struct stat status {};
    return lstat(tree.Path("tgt/" + relative).c_str(), &status) == 0;
}

}  // namespace tarnwell::test
