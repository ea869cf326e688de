// The generator's fixed content: names, texts and the installation's settings (UTF-8).
#pragma once

#include <string>
#include <vector>

namespace sourcegen {

extern const std::vector<std::string> kBulkResources;
extern const std::vector<std::string> kPatientResources;
extern const std::vector<std::string> kUsers;
extern const std::vector<std::string> kPlaces;
extern const std::vector<std::string> kStreets;
extern const std::vector<std::string> kNames;
extern const std::vector<std::string> kFirstNames;
extern const std::vector<std::string> kSentences;
extern const std::vector<std::string> kJournalTypes;
extern const std::vector<std::string> kSections;

// Edge-case texts: umlauts and ß with blanks around them; a sentence full of umlauts.
extern const std::string kUmlauts;
extern const std::string kLongPattern;

// One row of OPTIONEN; nullptr is NULL.
struct Setting {
  const char* name;
  const char* wert;
  const char* titel;
  int typ;
  const char* beschreibung;
  int visible;
};

// The installation's settings: identification, the journal copy switch and common options.
extern const std::vector<Setting> kSettings;

}  // namespace sourcegen
