// InstallLayout: where the launcher's parts are. In a build tree libquiz.so, host-classes/
// and Resources/ sit beside the quiz executable; once installed, quiz is in games/ and its
// parts in lib/<triplet>/quiz/ (the library) and share/quiz/ (the host classes' jar, the
// assets) of the same prefix (cmake/Install.cmake), so an installed game runs from any
// working directory. The launcher and the library's runner both ask here.
#pragma once

#include <string>

namespace desktop {

struct InstallLayout {
    std::string library;      // libquiz.so
    std::string hostClasses;  // the Java host classes: a folder, or a jar once installed
    std::string resources;    // the built Resources/
};

// The folder of the running executable, with a trailing slash ("./" when unknown).
std::string executableDirectory();

// Beside `executableDir` when libquiz.so is there, otherwise the installed layout relative
// to it. Environment settings are not read here.
InstallLayout locateParts(const std::string& executableDir);

}  // namespace desktop
