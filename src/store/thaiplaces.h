#pragma once
// The Thai district seats of the user's atlas for a reference database made before
// they were shipped.
#include <QString>

namespace store {

// Adds to Atlas every row of the Thai places source (ThaiPlacesSourceRoot) whose
// City, Country and State it does not hold yet, in one transaction; existing rows
// keep their IDs and new ones are numbered after them. Returns the number of rows
// added (0 when none was missing), or -1 with the reason in *error (nothing changed).
// Needs the reference connection open.
int AddMissingThaiPlaces(QString* error = nullptr);

}  // namespace store
