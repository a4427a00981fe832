#pragma once
// Window messages between this program and the scoreboard program over local
// sockets. Each side listens under its own name (within the scope of
// SharedTextBlock.h); a message is a number with two values, and a sent message
// waits for the receiver's result, a posted one does not. Sending blocks for at
// most its time-out.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLocalServer;

namespace scoreboard {

// The listening names of the two sides, within the current scope.
QString mainWindowName();
QString scoreboardName();

class MessageChannel : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<qint64(int message, qint64 wParam, qint64 lParam)>;

    explicit MessageChannel(QObject* parent = nullptr);
    ~MessageChannel() override;

    // Starts listening; false when the name cannot be taken.
    bool listen(const QString& name, Handler handler);

    // True when a receiver listens under the name.
    static bool exists(const QString& name);
    // Sends and waits for the result; nothing when no receiver answered in time.
    static std::optional<qint64> send(const QString& name, int message, qint64 wParam, qint64 lParam,
                                      int timeoutMs);
    // Delivers without waiting for the result; false when nobody listens.
    static bool post(const QString& name, int message, qint64 wParam, qint64 lParam, int timeoutMs);

private:
    void onConnection();

    QLocalServer* m_server = nullptr;
    Handler m_handler;
};

}  // namespace scoreboard
