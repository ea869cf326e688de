#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Rows that two databases hold without a shared key to match them by: each row reduced to the
// stored forms of its values, and the pairing of the rows one side lacks with the rows only the
// other side has, so that a changed row is found as one changed row.

struct TRowForms {
  std::string Name;  // how reports name the row
  std::vector<std::optional<std::string>> Values;
};

// One text per row that is equal exactly when the values are equal.
std::string FormText(const std::vector<std::optional<std::string>>& values);
std::uint64_t RowDigest(const std::vector<std::optional<std::string>>& values);

// Whether the value at a column position counts as the same on both sides.
using TSameValue =
    std::function<bool(std::size_t column, const std::optional<std::string>& expected,
                       const std::optional<std::string>& actual)>;

struct TRowPairing {
  std::vector<std::pair<std::size_t, std::size_t>> Pairs;  // (expected, actual) positions
  std::vector<std::size_t> ExpectedLeft, ActualLeft;       // rows without partner, in order
};

// Pairs equal rows first, then the rows most alike: two rows are alike when at least half of
// their values that are not NULL on both sides are the same. Both lists are expected in
// corresponding order; a row is compared with the kWindow rows on either side of its own
// position only, so that many changed rows cost no quadratic time.
TRowPairing PairRows(const std::vector<TRowForms>& expected, const std::vector<TRowForms>& actual,
                     const TSameValue& same);
