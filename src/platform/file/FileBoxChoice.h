#pragma once
// The file a screen's file box names (the results list's and the point sheet's CSV), as
// chosen: a file picked in the box's file dialog counts as chosen when the operator
// confirmed the dialog; a name typed into the box when the save that writes it begins.
// After a save, the file written stands as chosen: the screen's next save of the same
// name replaces its own file, and never one that appeared under the name since (another
// terminal's), which is kept (see ChosenFileName).
#include <QString>

#include <optional>

#include "platform/file/ChosenFileName.h"

class FileBoxChoice {
public:
    // The operator confirmed `path` in the box's dialog.
    void confirmed(const QString& path) { m_chosen.emplace(path); }
    // The name a save of `path` (the box's text as a path) writes under: as chosen in the
    // dialog or by the last save when that was this path, else chosen now.
    ChosenFileName forSave(const QString& path) const {
        return m_chosen && m_chosen->path() == path ? *m_chosen : ChosenFileName(path);
    }
    // A save wrote the file `path`.
    void written(const QString& path) { m_chosen.emplace(path); }

private:
    std::optional<ChosenFileName> m_chosen;
};
