#pragma once
// The person categories (user table Category) as the category editor keeps them:
// listing, adding, renaming and deleting. Category 1 is the general category
// ("ทั่วไป"): persons of a deleted category move there, and it is never renamed or
// deleted. Every statement binds its values; a name is stored as typed.
#include <QList>
#include <QString>
#include <cstdint>

namespace store {

constexpr int32_t kGeneralCategory = 1;

// Messages of the editor (titled Velmar).
constexpr const char* kCategoryExistsQuestion = "มีข้อมูลบันทึกนี้ แล้วในฐานข้อมูล  ต้องการบันทึกซ้ำหรือไม่ ?";
constexpr const char* kCategoryUpdated = "Update Data Complete !";
constexpr const char* kCategoryNotUpdated = "Canot Update Data !";
constexpr const char* kCategoryDeleted = "Delete Data Complete !";
constexpr const char* kCategoryNotDeleted = "Canot Delete Data !";

struct CategoryRow {
    int32_t id = 0;
    QString name;
};

// Every category, the general one included, in key order. Empty when the query fails.
QList<CategoryRow> ListCategories();
// The key of the first category of exactly that name, 0 when there is none.
int32_t FindCategoryByName(const QString& name);
// Writes a category of that name: a new row, or the row `existingId` again (the
// editor's Yes to "store it again"). Nothing for a blank name. False when the
// write failed or the name was blank.
bool AddCategory(const QString& name, int32_t existingId = 0);
// False for the general category, a missing one or a failed write.
bool RenameCategory(int32_t id, const QString& name);
// The number of persons in the category (0 when the query fails).
int CountCategoryPersons(int32_t id);
// Moves the category's persons to the general category and deletes it, both in
// one transaction. False (nothing changed) for the general category or a failure.
bool DeleteCategory(int32_t id);
// The editor's question before a delete: one line without persons, three lines
// (CR LF) with the number of persons that move to the general category.
QString DeleteCategoryQuestion(int persons);

}  // namespace store
