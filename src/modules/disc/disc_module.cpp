// The disc module's entry: what the core calls without linking libburn.
#include "backup/disc_module.h"
#include "disc/disc_burn.h"

#include <libburn/libburn.h>

namespace vardelin {
namespace {

std::string libraryVersion() {
    int major = 0, minor = 0, micro = 0;
    burn::burn_version(&major, &minor, &micro); // libburn declares its API in namespace burn
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(micro);
}

const DiscModuleTable table{{"libburn", libraryVersion}, backupFilesToDisc};

} // namespace
} // namespace vardelin

extern "C" const void* vardelin_disc_module() {
    return &vardelin::table;
}
