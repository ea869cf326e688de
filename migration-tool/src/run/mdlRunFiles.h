#pragma once

#include "contract/RunFiles.h"

// What a run of Datenumzug does, and the files it writes beside the executable (see
// contract/RunFiles.h). Each run removes its own files of an earlier run when it starts, so that
// a run that ends early leaves no report that could be taken for its own.

// The kind the command line asks for; -check wins over -verify.
TRunKind RunKindOfCommandLine();

// Removes the files of this kind left by an earlier run, all but the run log.
void RemoveEarlierReports(const TRunFiles& files);
