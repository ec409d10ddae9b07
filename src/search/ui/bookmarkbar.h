#pragma once
// The formula topics of the search tab, under the formula list: the topic combo
// cboStar(3), CheckBookMark, the edit row cmdAddBookMark(0..2) with txtBookMark, and
// cmdDeleteBookMark; the page's cmdSaveBookFormula, cmdSaveBookFormulaMulti and
// cmdDeleteBookFomula save and remove formulas through it. The topics live in the
// reference database (store/bookmarks.h).
#include "shell/ui/controlarray.h"

#include <QWidget>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace shellui {
class divAdudozu;
}

namespace searchui {

class FormulaSearchPage;

class BookmarkBar : public QWidget {
    Q_OBJECT
public:
    BookmarkBar(FormulaSearchPage& page, shellui::divAdudozu& main, QWidget* parent = nullptr);

    QComboBox* cboStar3 = nullptr;                  // cboStar(3)
    QCheckBox* CheckBookMark = nullptr;
    shellui::ControlArray<QPushButton, 3> cmdAddBookMark;
    QLineEdit* txtBookMark = nullptr;
    QPushButton* cmdDeleteBookMark = nullptr;

    // One BID per item of cboStar(3); item 0 is "-" with 0.
    std::vector<int32_t> BookmarkIds;
    // The BID of the chosen item, 0 for "-".
    int32_t ChosenTopic() const;

    // Reloads the topics and chooses "-" (which runs the choice).
    void ListBookMarks();
    // The chosen topic's formulas into lvwData.
    void ListBookmarkFormulas();

    // --- handlers
    void cboStar_Click(int index);   // index 3 only
    void CheckBookMark_Click();
    void cmdAddBookMark_Click(int index);
    void txtBookMark_KeyPress(int keyAscii);
    void cmdSaveBookFormula_Click();
    void cmdSaveBookFormulaMulti_Click();
    void cmdDeleteBookMark_Click();
    void cmdDeleteBookFomula_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showEditRow(bool shown);
    // The topic's name box and its buttons, on a line under the topics.
    QWidget* editRow_ = nullptr;
    void closeEditRow();
    bool ask(const QString& text);
    void refuse(const QString& text);
    void reportFailure();
    void showSavedMembers();

    FormulaSearchPage& page_;
    shellui::divAdudozu& main_;
};

// Builds the topic controls under the page's formula list (once) and loads the
// topics. Called by AttachFormulaSearch.
BookmarkBar* AttachBookmarks(FormulaSearchPage& page, shellui::divAdudozu& main);

}  // namespace searchui
