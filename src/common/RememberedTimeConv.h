#pragma once
// funTimeConv for jobs that pass the times of a whole meet (the upgrade and the export
// between layouts convert every time and lap slot of it): a text of at most 9
// single-byte characters (as stored times and lap slots are) is converted once per mode
// and its result remembered; any other text is converted every time.
#include <QString>
#include <QStringView>

// The converted text; valid until the next call in the same thread.
QStringView rememberedTimeConv(int mode, QStringView text);
