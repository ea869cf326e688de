#pragma once

// The names of the wizard's tool runs and of the files that each run leaves beside the tools
// (DetachedRun.h). Plain C++ without Qt, so that the package's maintainer script, which removes
// these files on purge, is made from the same list.
#include <array>

namespace runnames {

inline constexpr const char* kCreation = "Erstanlage";                // the new database
inline constexpr const char* kCheckCreation = "Erstanlage_Pruefung";  // the check's scratch one
inline constexpr const char* kCopy = "Datenumzug";
inline constexpr const char* kCheck = "Datenumzug_Pruefung";
inline constexpr const char* kProof = "Datenumzug_Nachweis";
inline constexpr std::array kAll = {kCreation, kCheckCreation, kCopy, kCheck, kProof};

inline constexpr const char* kRecord = ".lauf";
inline constexpr const char* kOutput = ".ausgabe";
inline constexpr const char* kExitCode = ".exitcode";
inline constexpr const char* kExitCodeWriting = ".exitcode.tmp";  // written, then renamed
inline constexpr const char* kCall = ".aufruf";
inline constexpr std::array kFileSuffixes = {kRecord, kOutput, kExitCode, kExitCodeWriting, kCall};

}  // namespace runnames
