#pragma once

#include <cstdint>
#include <string>

#include "FbSession.h"

namespace sourcegen {

// Creates the source database described by `info` (replacing an existing one) from the target
// table definitions in `ddlPath` at the given scale and returns the manifest text.
// `journalRows` >= 0 fixes the journal's share of the bulk rows.
std::string CreateSourceDatabase(const ConnectInfo& info, std::int64_t rows,
                                 const std::string& ddlPath, std::int64_t journalRows = -1);

}  // namespace sourcegen
