#pragma once
// Fresh fixture databases per test, in a folder of the test data folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QUuid>
#include <ostream>

#include "store/database.h"
#include "store/seed.h"
#include "test_support.h"

// Readable failure messages for Thai texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = QDir(testsupport::DataFolder())
                      .filePath(QStringLiteral("store-") + QUuid::createUuid().toString(QUuid::Id128));
        QString error;
        ASSERT_TRUE(store::OpenFixtureDatabases(folder_, &error)) << error.toStdString();
    }
    void TearDown() override { store::CloseDBs(); }
    QString folder_;
};
