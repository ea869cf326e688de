#pragma once

namespace toolkit {

// Called first thing in main. A standard descriptor (0, 1 or 2) that the caller left closed is
// opened on /dev/null, so that no file the program opens later takes its number and receives
// console text. SIGPIPE is ignored: when the reader of the output goes away, writing fails with
// an error that the program reports, instead of the process ending without a word.
void ProtectStandardStreams();

}  // namespace toolkit
