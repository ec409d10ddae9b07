// The databases the data build made, carried by the program as resources under
// :/velmar/prebuilt (see seed.h, PrebuiltDatabasePath). This file only gives the
// library a body; the resources come with its objects.
namespace store {
int PrebuiltDatabasesLinked() { return 1; }
}  // namespace store
