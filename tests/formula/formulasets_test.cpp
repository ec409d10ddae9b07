#include "formula/formulasets.h"
#include "store/database.h"
#include "store/formulamanual.h"
#include "store/seed.h"
#include "test_support.h"

#include <QDir>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

class FormulaSets : public ::testing::Test {
protected:
    void SetUp() override {
        const QString folder = QDir(testsupport::DataFolder())
                                   .filePath(QStringLiteral("sets-") + QUuid::createUuid().toString(QUuid::Id128));
        QString error;
        ASSERT_TRUE(store::OpenFixtureDatabases(folder, &error)) << error.toStdString();
    }
    void TearDown() override { store::CloseDBs(); }

    static store::FormulaSetRecord Set(const QString& name, int pid = 0) {
        store::FormulaSetRecord s;
        s.FName = name;
        s.PID = pid;
        for (size_t k = 0; k < 9; ++k) {
            s.F[k] = QStringLiteral("SOr/MO%1").arg(k == 0 ? QStringLiteral("r") : QStringLiteral("t"));
            s.P[k] = int(k % 3);
            s.i[k] = int(k % 2);
        }
        s.F[3] = QStringLiteral("   ");   // blank: stored as XXX
        return s;
    }
    static QStringList Names(const QList<store::FormulaSetEntry>& list) {
        QStringList out;
        for (const auto& e : list) out << e.FName;
        return out;
    }
};

TEST_F(FormulaSets, StoredListedAndLoadedIntoUserAndSpecialPoints) {
    const int a = store::WriteFormulaSet(Set(QStringLiteral("ชุด ข")), 0, false);
    const int b = store::WriteFormulaSet(Set(QStringLiteral("ชุด ก")), 0, false);
    const int person = store::WriteFormulaSet(Set(QStringLiteral("นาย ค"), 7), 0, true);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, a);
    ASSERT_GT(person, b);

    // Empty slots are stored as XXX.
    QSqlQuery q = store::Exec(store::Db::User, QStringLiteral("SELECT F3, P4, i5, PID FROM FormulaManual WHERE FID=?"), {person});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("XXX"));
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), 7);

    EXPECT_EQ(Names(store::ListFormulaSets(0, {})), (QStringList{"ชุด ก", "ชุด ข", "นาย ค"}));
    EXPECT_EQ(Names(store::ListFormulaSets(1, {})), (QStringList{"ชุด ก", "ชุด ข"}));
    EXPECT_EQ(Names(store::ListFormulaSets(2, QStringLiteral("7"))), QStringList{"นาย ค"});
    EXPECT_TRUE(store::ListFormulaSets(2, QString()).isEmpty());   // no person shown

    formula::FormulaState state;
    state.UserPointFormulas[3] = QStringLiteral("old");
    ASSERT_TRUE(formula::LoadManualFormula(state, a));
    EXPECT_EQ(state.UserPointFormulas[9], QStringLiteral("ชุด ข"));
    EXPECT_EQ(state.UserPointFormulas[0], QStringLiteral("SOr/MOr"));
    EXPECT_EQ(state.UserPointFormulas[3], QString());   // XXX reads as empty
    EXPECT_EQ(state.UserPointRings[4], 1);
    EXPECT_EQ(state.UserPointKinds[5], 1);
    EXPECT_EQ(state.UserPointKinds[6], 0);
    EXPECT_FALSE(formula::LoadManualFormula(state, 9999));
    EXPECT_EQ(state.UserPointFormulas[9], QStringLiteral("ชุด ข"));

    state.SpecialPointFormulas[9] = QStringLiteral("นาย ค");
    formula::LoadSpecialFormulaSet(state);
    EXPECT_EQ(state.SpecialPointFormulas[1], QStringLiteral("SOr/MOt"));
    EXPECT_EQ(state.SpecialPointRings[2], 2);
    EXPECT_EQ(state.SpecialPointRings[1], 1);
    EXPECT_EQ(state.SpecialPointFormulas[9], QStringLiteral("นาย ค"));   // the name stays
}

TEST_F(FormulaSets, OverwriteKeepsKeyAndNamesAreMatchedExactly) {
    const int fid = store::WriteFormulaSet(Set(QStringLiteral("O'Neil")), 0, false);
    ASSERT_GT(fid, 0);
    auto changed = Set(QStringLiteral("O'Neil"));
    changed.F[0] = QStringLiteral("JUr/SAr");
    EXPECT_EQ(store::WriteFormulaSet(changed, fid, false), fid);
    const auto read = store::ReadFormulaSetByName(QStringLiteral("O'Neil"));   // an apostrophe is plain text
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->FID, fid);
    EXPECT_EQ(read->F[0], QStringLiteral("JUr/SAr"));
    EXPECT_FALSE(store::ReadFormulaSetByName(QStringLiteral("O'Nei")).has_value());

    // Two sets of one name: the first stored is the one found.
    const int second = store::WriteFormulaSet(Set(QStringLiteral("O'Neil")), 0, false);
    ASSERT_GT(second, fid);
    EXPECT_EQ(store::ReadFormulaSetByName(QStringLiteral("O'Neil"))->FID, fid);

    EXPECT_TRUE(store::DeleteFormulaSet(fid));
    EXPECT_EQ(store::ReadFormulaSetByName(QStringLiteral("O'Neil"))->FID, second);
}

TEST_F(FormulaSets, DefaultSpecialSetWhenNoneIsNamed) {
    formula::FormulaState state;
    state.SpecialPointFormulas = {};
    state.SpecialPointRings.fill(0);
    formula::LoadSpecialFormulaSet(state);
    EXPECT_EQ(state.SpecialPointFormulas[9], QStringLiteral("สมการ Spacial"));
    EXPECT_EQ(state.SpecialPointFormulas[0], QStringLiteral("SOt/JUt"));
    EXPECT_EQ(state.SpecialPointFormulas[8], QStringLiteral("SOt/LAt//NOr+CUr-LAr"));
    for (int r : state.SpecialPointRings) EXPECT_EQ(r, 2);

    // A named set that no longer exists leaves the special points as they were.
    state.SpecialPointFormulas[9] = QStringLiteral("gone");
    formula::LoadSpecialFormulaSet(state);
    EXPECT_EQ(state.SpecialPointFormulas[0], QStringLiteral("SOt/JUt"));
}

}  // namespace
