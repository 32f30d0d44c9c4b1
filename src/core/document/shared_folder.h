#pragma once

// Where the program finds the files it is shipped with. An installed program lives in bin/ and
// keeps them in share/varnoki/ beside it; the build tree is laid out the same way, so a program run
// from either finds them alike.

#include <QString>

namespace varnoki::document {

// share/varnoki beside the folder `programDir`.
QString SharedFolder(const QString& programDir);
// The example charts, in the shared folder of the running program.
QString ExamplesFolder();

}  // namespace varnoki::document
