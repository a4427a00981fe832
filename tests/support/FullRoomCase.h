#pragma once
// One try at a box or cell that is full: what it holds, where the cursor stands, and
// what comes in there, typed key by key or pasted.
#include <QString>

struct FullRoomCase {
    const char* what;
    QString held;
    int cursor;
    QString entered;
    bool paste;
};
