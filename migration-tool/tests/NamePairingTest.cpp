#include <gtest/gtest.h>

#include "mdlNamePairing.h"

namespace {

// Compact form of a pairing: "target=source" pairs, then the left-over lists.
std::string Shown(const TNamePairing& pairing) {
  std::string text;
  for (const TNamePair& pair : pairing.Paired) text += pair.Target + "=" + pair.Source + " ";
  text += "| target only:";
  for (const std::string& name : pairing.TargetOnly) text += " " + name;
  text += " | source only:";
  for (const std::string& name : pairing.SourceOnly) text += " " + name;
  text += " | twins:";
  for (const TNamePair& twin : pairing.CaseTwins)
    text += " " + twin.Source + "(" + twin.Target + ")";
  return text;
}

TEST(PairNames, MatchesIgnoringCaseAndKeepsEachSidesSpelling) {
  struct Case {
    TStringList target, source;
    std::string shown;
  };
  const Case cases[] = {
      // A lower-case source-only column keeps its spelling.
      {{"ID", "ORT"},
       {"ID", "ORT", "ort_eigen"},
       "ID=ID ORT=ORT | target only: | source only: ort_eigen | twins:"},
      // "Ort" beside "ORT": the target's spelling is taken, the other named as its twin,
      // wherever it stands in the source.
      {{"ID", "ORT"},
       {"Ort", "ID", "ORT"},
       "ID=ID ORT=ORT | target only: | source only: | twins: Ort(ORT)"},
      // Without the target's spelling, Firebird's upper case wins over source order.
      {{"ort"}, {"Ort", "ORT"}, "ort=ORT | target only: | source only: | twins: Ort(ORT)"},
      {{"ORT"}, {"Ort", "ort"}, "ORT=Ort | target only: | source only: | twins: ort(Ort)"},
      // A target column the source lacks; Latin-1 letters compare without case as well.
      {{"ÄNDERUNG", "NEU"},
       {"änderung"},
       "ÄNDERUNG=änderung | target only: NEU | source only: | twins:"},
      // Names that need quoting are names like any other.
      {{"A\"B"}, {"a\"b", "x`y"}, "A\"B=a\"b | target only: | source only: x`y | twins:"},
  };
  for (const Case& c : cases) {
    const TNamePairing pairing = PairNames(c.target, c.source);
    EXPECT_EQ(Shown(pairing), c.shown);
  }
}

TEST(PairNames, SourceOfFindsThePairedSpelling) {
  const TNamePairing pairing = PairNames({"EINSAETZE", "OPTIONEN"}, {"Einsaetze", "EINSAETZE"});
  EXPECT_EQ(pairing.SourceOf("einsaetze"), "EINSAETZE");
  EXPECT_EQ(pairing.SourceOf("OPTIONEN"), std::nullopt);
}

}  // namespace
