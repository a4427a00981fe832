/*
 * Carries numbered messages between processes over local sockets, with a fresh connection for each
 * message. send() and post() write the same fixed-size request and differ in the flag that tells
 * the receiver whether to write a result back. On the listening side, readyRead takes whole
 * requests off a connection, runs the handler set by listen() and answers if asked. That side is
 * driven by signals and needs a running event loop, while the sending side blocks in the waitFor
 * calls.
 */
#include "platform/scoreboard/MessageChannel.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>

#include "platform/scoreboard/SharedTextBlock.h"

namespace scoreboard {

namespace {

// A message on the wire: number, wParam, lParam, whether a result is wanted.
constexpr qsizetype kRequestSize = 4 + 8 + 8 + 1;
constexpr qsizetype kResultSize = 8;

QByteArray request(int message, qint64 wParam, qint64 lParam, bool wantResult) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The order and widths must match the reads in onConnection() and the sum in kRequestSize: 4 +
    // 8 + 8 + 1 = 21 bytes.
    out << qint32(message) << wParam << lParam << quint8(wantResult ? 1 : 0);
    return bytes;
}

bool deliver(QLocalSocket& socket, const QString& name, const QByteArray& bytes, int timeoutMs) {
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(bytes);
    return socket.waitForBytesWritten(timeoutMs);
}

QString channelName(const QString& side) {
    // With scope "t1" and side "main" the name ends in "t1-main"; an empty scope adds no dash of
    // its own.
    const QString s = scope();
    return QStringLiteral("miora-") + (s.isEmpty() ? QString() : s + QLatin1Char('-')) + side;
}

}  // namespace

QString mainWindowName() { return channelName(QStringLiteral("main")); }
QString scoreboardName() { return channelName(QStringLiteral("denko")); }

MessageChannel::MessageChannel(QObject* parent) : QObject(parent) {}

MessageChannel::~MessageChannel() {
    if (m_server) m_server->close();
}

bool MessageChannel::listen(const QString& name, Handler handler) {
    m_handler = std::move(handler);
    if (!m_server) {
        m_server = new QLocalServer(this);
        connect(m_server, &QLocalServer::newConnection, this, &MessageChannel::onConnection);
    }
    // QLocalServer refuses to listen while it is already listening, so a name taken earlier is
    // given up first.
    m_server->close();
    if (m_server->listen(name)) return true;
    // A name left behind by a program that ended without closing it.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

void MessageChannel::onConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A socket keeps no message boundaries: with 30 bytes waiting, one request of 21 is
            // handled and 9 stay buffered until more arrive.
            while (socket->bytesAvailable() >= kRequestSize) {
                QDataStream in(socket->read(kRequestSize));
                qint32 message = 0;
                qint64 wParam = 0;
                qint64 lParam = 0;
                quint8 wantResult = 0;
                in >> message >> wParam >> lParam >> wantResult;
                const qint64 result = m_handler ? m_handler(message, wParam, lParam) : 0;
                if (wantResult) {
                    QByteArray bytes;
                    QDataStream out(&bytes, QIODevice::WriteOnly);
                    out << result;
                    socket->write(bytes);
                    socket->flush();
                }
            }
        });
    }
}

bool MessageChannel::exists(const QString& name) {
    QLocalSocket socket;
    // Connects without writing a request, so the receiver's handler does not run.
    socket.connectToServer(name);
    const bool there = socket.waitForConnected(500);
    socket.abort();
    return there;
}

std::optional<qint64> MessageChannel::send(const QString& name, int message, qint64 wParam, qint64 lParam,
                                           int timeoutMs) {
    QLocalSocket socket;
    if (!deliver(socket, name, request(message, wParam, lParam, true), timeoutMs)) return std::nullopt;
    // The result may arrive in pieces, so the wait goes on until 8 bytes are there; a time-out or
    // a closed connection gives nothing.
    while (socket.bytesAvailable() < kResultSize)
        if (!socket.waitForReadyRead(timeoutMs)) return std::nullopt;
    QDataStream in(socket.read(kResultSize));
    qint64 result = 0;
    in >> result;
    socket.disconnectFromServer();
    return result;
}

bool MessageChannel::post(const QString& name, int message, qint64 wParam, qint64 lParam, int timeoutMs) {
    QLocalSocket socket;
    const bool sent = deliver(socket, name, request(message, wParam, lParam, false), timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

}  // namespace scoreboard
