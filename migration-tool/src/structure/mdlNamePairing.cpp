/*
 * Pairs target names with source names that are equal to them when case is ignored, and keeps each
 * side's own spelling. PairNames walks the target names and lets ChosenSource pick one source
 * index for each name, which is then marked taken. Afterwards every untaken source name is sorted
 * into CaseTwins or SourceOnly.
 */
#include "mdlNamePairing.h"

#include <algorithm>

namespace {

// Position in Source of the name that Target takes among those equal to it ignoring case.
int ChosenSource(const std::string& target, const TStringList& source) {
  const std::string upper = UpperCaseAscii(target);
  int exact = -1, upperCase = -1, first = -1;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (!SameName(source[i], target)) continue;
    const int at = static_cast<int>(i);
    if (source[i] == target && exact < 0) exact = at;
    if (source[i] == upper && upperCase < 0) upperCase = at;
    if (first < 0) first = at;
  }
  // Example: target "Ort" against source ["ORT","ort"]. No exact spelling exists and "ORT" is the
  // upper-case form at 0, so the result is 0. When no name matches, the result is -1.
  if (exact >= 0) return exact;
  return upperCase >= 0 ? upperCase : first;
}

}  // namespace

std::optional<std::string> TNamePairing::SourceOf(std::string_view target) const {
  for (const TNamePair& pair : Paired) {
    if (SameName(pair.Target, target)) return pair.Source;
  }
  return std::nullopt;
}

TNamePairing PairNames(const TStringList& target, const TStringList& source) {
  TNamePairing pairing;
  std::vector<bool> taken(source.size(), false);
  for (const std::string& name : target) {
    // A target name that repeats one ignoring case takes no second source name.
    if (pairing.SourceOf(name)) continue;
    const int chosen = ChosenSource(name, source);
    if (chosen < 0) {
      pairing.TargetOnly.push_back(name);
      continue;
    }
    taken[static_cast<std::size_t>(chosen)] = true;
    pairing.Paired.push_back({name, source[static_cast<std::size_t>(chosen)]});
  }
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (taken[i]) continue;
    // An untaken source name that still meets a paired target name is a twin, and SourceOf gives
    // the source name taken for it: "ort" beside a taken "ORT" records {"ORT","ort"}.
    if (const auto twin = pairing.SourceOf(source[i])) {
      pairing.CaseTwins.push_back({*twin, source[i]});
    } else {
      pairing.SourceOnly.push_back(source[i]);
    }
  }
  return pairing;
}
