#pragma once
// One result row held in memory, standing in for an open query in tests that need no server.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vyndb/Connection.h"

namespace testsupport {

class RowQuery : public vyndb::Query {
 public:
  // Adds a column of the row: its name, its value and the type the driver reported.
  void Add(const std::string& name, vyndb::Value value,
           vyndb::FieldType type = vyndb::FieldType::ftString) {
    fields_.emplace_back(name, type, 0);
    fields_.back().setValue(std::move(value));
  }
  void open() override {}
  bool eof() const override { return false; }
  void next() override {}
  void close() override {}
  void execute() override {}
  std::int64_t rowsAffected() const override { return 0; }
  int fieldCount() const override { return static_cast<int>(fields_.size()); }
  const vyndb::Field& field(int index) const override {
    return fields_.at(static_cast<std::size_t>(index));
  }

 private:
  std::vector<vyndb::Field> fields_;
};

}  // namespace testsupport
