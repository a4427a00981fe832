#pragma once
// funTimeConv for jobs that pass the times of a whole meet (the upgrade and the export
// between layouts convert every time and lap slot of it): a text of at most 9
// single-byte characters (as stored times and lap slots are) is converted once per mode
// and its result remembered; any other text is converted every time.
#include <QString>
#include <QStringView>

#include <QByteArrayView>

#include <optional>

// The converted text; valid until the next call in the same thread.
QStringView rememberedTimeConv(int mode, QStringView text);

// The same for a text kept as bytes (UTF-8), converted to bytes: nothing when the text is
// longer than 9 bytes or not single-byte, or its conversion is not single-byte (the
// caller then converts the characters). Valid until the next call in the same thread.
std::optional<QByteArrayView> rememberedTimeConvBytes(int mode, QByteArrayView text);
