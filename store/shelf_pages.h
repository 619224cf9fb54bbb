#pragma once
// A two-page shelf's page as plain state: which of its two pages shows (the first, when the
// section opens). The page buttons' sizes only show it: the chosen one full, the other smaller.
class ShelfPages {
 public:
  // A page button's press: false when that page shows already (nothing moves, nothing sounds).
  bool show(int page) {
    if (page == shown_) return false;
    shown_ = page;
    return true;
  }
  int shown() const { return shown_; }
  int other() const { return 1 - shown_; }

 private:
  int shown_ = 0;
};
