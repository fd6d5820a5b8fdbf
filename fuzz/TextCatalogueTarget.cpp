#include <string>

#include "FuzzFiles.h"
#include "FuzzTargets.h"
#include "platform/TextCatalogue.h"
#include "setup/ProgramText.h"

namespace tarnwell::fuzz {

bool FuzzTextCatalogue(const std::uint8_t* data, std::size_t size) {
    const std::string path = FuzzFolder() + "tnw.dat";
    if (!WriteInput(path, data, size)) return false;
    TextCatalogue catalogue;
    const int loaded = catalogue.Load(path);
    // A refused catalogue holds nothing and its failure has a message; texts
    // belong to language 0 alone.
    if (loaded <= 0)
        return catalogue.Find(0, 0).empty() && !ProgramTextLoadMessage(loaded, path).empty();
    return catalogue.Find(0, 1).empty();
}

}  // namespace tarnwell::fuzz
