#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mdlNames.h"

// Target names beside the source names that meet them. Names are matched without regard to
// case, but each side keeps its names as its catalogue holds them: a statement on either
// database takes that database's own spelling.

// A target name and the source name that meets it.
struct TNamePair {
  std::string Target;
  std::string Source;
};

struct TNamePairing {
  std::vector<TNamePair> Paired;  // in target order
  TStringList TargetOnly;         // target names that the source lacks
  TStringList SourceOnly;         // source names that meet no target name, in source order
  // Source names that meet a target name already paired with another source name of the same
  // letters ("Ort" beside "ORT"): Target is the source name that was taken in their place.
  std::vector<TNamePair> CaseTwins;

  // The source name paired with Target (ignoring case), or nothing.
  std::optional<std::string> SourceOf(std::string_view target) const;
};

// Pairs every target name with a source name equal to it ignoring case: the one of the same
// spelling, else the one in upper case (Firebird's form of an unquoted name), else the first
// in source order. A second source name that meets the same target name is a case twin.
TNamePairing PairNames(const TStringList& target, const TStringList& source);
