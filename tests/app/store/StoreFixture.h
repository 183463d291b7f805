// StoreFixture: a test of the local store in the test's own data folder: the main run loop on a
// manual clock and a fake server transport; every background rewrite ends with the test.
//
//   TEST_F(StoreFixture, Reads) { EXPECT_TRUE(VLSQLiteManager::arrayWithTableName("t").empty()); }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/net/AFNHelper.h"
#include "app/store/LocalFile.h"
#include "app/store/SqliteConnection.h"
#include "app/store/VLCityManager.h"
#include "app/store/VLSQLiteManager.h"
#include "platform/net/FakeTransport.h"
#include "tests/support/CaseName.h"
#include "tests/support/MainLoopFixture.h"

namespace app::store::test {

using support::CaseName;

class StoreFixture : public support::MainLoopFixture {
 protected:
  void SetUp() override { AFNHelper::setTransport(transport_); }
  // Every background rewrite ends before the data folder goes.
  void TearDown() override { loop_.runUntilIdle(); }

  // A connection of the test's own, beside the ones under test.
  static std::unique_ptr<SqliteConnection> openOwnConnection() {
    return SqliteConnection::open(LocalFile::path());
  }

  // The table's columns as "name type", row key first; empty when the table does not exist.
  static std::vector<std::string> schemaOf(std::string_view table) {
    std::vector<std::string> columns;
    auto db = openOwnConnection();
    std::optional<SqliteStatement> info =
        db->prepare("PRAGMA table_info(" + std::string(table) + ")");
    while (info && info->step() == SqliteStatement::Step::Row) {
      columns.push_back(info->text(1) + " " + info->text(2));
    }
    return columns;
  }

  std::shared_ptr<platform::FakeTransport> transport_ = std::make_shared<platform::FakeTransport>();
};

}  // namespace app::store::test
