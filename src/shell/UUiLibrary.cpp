// The window library grows folder by folder; this unit keeps it a valid library meanwhile.
namespace zelt::ui {
int LibraryRevision() { return 1; }
}  // namespace zelt::ui
