#pragma once

// One entry of a COptionMenu: a title, flags, and optionally a sub-menu that opens from it.
// The item remembers its sub-menu. Editor thread only.

#include "platform/gui/CBaseObject.h"

#include <cstdint>
#include <string>

class COptionMenu;

class CMenuItem : public CBaseObject
{
public:
    enum Flags : int32_t
    {
        kNoFlags = 0,
        kDisabled = 1 << 0, // shown greyed, cannot be chosen
        kTitle = 1 << 1,    // a heading, cannot be chosen
        kChecked = 1 << 2,  // shown with a check mark
        kSeparator = 1 << 3 // a line between groups, cannot be chosen
    };

    explicit CMenuItem(const char* title, int32_t flags = kNoFlags);
    CMenuItem(const char* title, COptionMenu* submenu);
    ~CMenuItem() override;
    CMenuItem(const CMenuItem&) = delete;
    CMenuItem& operator=(const CMenuItem&) = delete;

    const char* getTitle() const { return title.c_str(); }
    void setTitle(const char* newTitle) { title = newTitle ? newTitle : ""; }
    int32_t getFlags() const { return flags; }
    void setFlags(int32_t newFlags) { flags = newFlags; }
    bool isEnabled() const { return !(flags & kDisabled); }
    bool isChecked() const { return (flags & kChecked) != 0; }
    bool isTitle() const { return (flags & kTitle) != 0; }
    bool isSeparator() const { return (flags & kSeparator) != 0; }
    void setEnabled(bool state) { flags = state ? flags & ~kDisabled : flags | kDisabled; }
    void setChecked(bool state) { flags = state ? flags | kChecked : flags & ~kChecked; }
    // Whether choosing it is possible (enabled, no title, no separator, no sub-menu).
    bool isSelectable() const;

    COptionMenu* getSubmenu() const { return submenu; }
    // The sub-menu is remembered; null removes it.
    void setSubmenu(COptionMenu* menu);

private:
    std::string title;
    int32_t flags;
    COptionMenu* submenu = nullptr;
};
