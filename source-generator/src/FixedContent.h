// The generator's fixed content: names, texts and the installation's settings (UTF-8).
#pragma once

#include <string>
#include <vector>

namespace sourcegen {

const std::vector<std::string>& BulkResources();
const std::vector<std::string>& PatientResources();
const std::vector<std::string>& Users();
const std::vector<std::string>& Places();
const std::vector<std::string>& Streets();
const std::vector<std::string>& Names();
const std::vector<std::string>& FirstNames();
const std::vector<std::string>& Sentences();
const std::vector<std::string>& JournalTypes();
const std::vector<std::string>& Sections();

// Edge-case texts: umlauts and ß with blanks around them; a sentence full of umlauts.
const std::string& Umlauts();
const std::string& LongPattern();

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
const std::vector<Setting>& Settings();

}  // namespace sourcegen
