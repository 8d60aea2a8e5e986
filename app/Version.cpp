// The program's version record, published when the program starts.
#include "Vcl.h"
#include "huecracker_version.h"

using namespace vcl;

namespace {

void PublishVersion() {
    Application->SetVersionInfo(TVersionInfo{hc::version::kFileVersion, hc::version::kProductVersion,
                                             hc::version::kComment, hc::version::kLocale, hc::version::kCodePage});
}

const bool registered = RegisterStartup(&PublishVersion);

} // namespace
