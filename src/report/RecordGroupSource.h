#pragma once
// What the records print menu reads of the records screen: the items of its class
// group list, "  0: 優先記録" and then one per class ("  3: 高校"), in their order.
#include <QStringList>

class RecordGroupSource {
public:
    virtual ~RecordGroupSource() = default;
    virtual QStringList recordGroupItems() const = 0;
};
