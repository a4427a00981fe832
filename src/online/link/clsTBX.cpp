#include "online/link/clsTBX.h"

#include <chrono>

#include "common/Cp932.h"
#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "platform/serial/PortCtl.h"

namespace {

const QString kNoAnswerTimeout = QStringLiteral("TBXからの応答がありません。(ﾀｲﾑｱｳﾄ)");
const QString kNoAnswerFailure = QStringLiteral("TBXからの応答がありません。(ATHER -2)");
const QString kCommandErrorText = QStringLiteral("ｺﾏﾝﾄﾞｴﾗｰが発生しました。");
const QString kClearedText = QStringLiteral("ﾊﾞｯﾌｧｸﾘｱ");
const QString kFrameErrorText = QStringLiteral("TBX フレームサイズエラー");

constexpr quint8 kStatusFrameWaiting = 0x40;

// The text and code of a status byte of a poll reply; code -1 asks for the frame.
std::pair<QString, int> statusOutcome(quint8 status) {
    switch (status) {
    case 0x00: return {QString(), clsTBX::kChkNormal};
    case 0x01: return {QStringLiteral(" FORMAT ERROR "), clsTBX::kChkFault};
    case 0x02: return {QStringLiteral(" BUFFER FULL "), clsTBX::kChkFault};
    case 0x04: return {QStringLiteral(" STX TIME OVER "), clsTBX::kChkFault};
    case 0x08: return {QStringLiteral(" RS-422 LINE OFF "), clsTBX::kChkFault};
    case 0x10: return {QStringLiteral(" SIO-A(RS-422) ERROR "), clsTBX::kChkFault};
    case 0x20: return {QStringLiteral(" RECEIVE OVER RUN ERROR "), clsTBX::kChkFault};
    case kStatusFrameWaiting: return {QString(), -1};
    default: return {QString(), clsTBX::kChkFault};
    }
}

}  // namespace

clsTBX::clsTBX(QObject* parent) : QObject(parent) {
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &clsTBX::onDeadline);
    m_gap.setSingleShot(true);
    connect(&m_gap, &QTimer::timeout, this, &clsTBX::onGapOver);
}

clsTBX::~clsTBX() {
    if (m_port && m_port->isOpen()) m_port->close();
    if (m_port) disconnect(m_port, nullptr, this, nullptr);
    if (m_timer) {
        m_timer->stop();
        disconnect(m_timer, nullptr, this, nullptr);
    }
}

bool clsTBX::PortOpen(bool blnClearFlg) {
    m_openFailure.clear();
    if (!m_port) return false;
    if (!m_port->isOpen()) {
        PortCtl::OpenError error;
        if (!m_port->open(error)) {
            m_openFailure = error.description;
            showTrappedError(QStringLiteral("PortOpen"), error.number, error.description);
            return false;
        }
        m_queue.clear();
        m_port->discardInput();
        m_port->discardOutput();
    }
    if (blnClearFlg) Reset();
    return true;
}

void clsTBX::PortClose() {
    StopBufCheck();
    // An exchange still waiting ends without a report: nobody listens any more.
    m_deadline.stop();
    m_gap.stop();
    m_phase = Phase::Idle;
    m_buffer.clear();
    m_strayBytes = false;
    if (m_port) m_port->close();
}

void clsTBX::StartBufCheck() {
    m_polling = true;
    if (m_timer) m_timer->start();
}

void clsTBX::StopBufCheck() {
    m_polling = false;
    if (m_timer) m_timer->stop();
    // An exchange that only waits out its gap after whole frames ends now; a frame
    // that still comes is delivered all the same.
    if (m_phase == Phase::Frame && m_gap.isActive() && m_buffer.isEmpty())
        finish(m_badFrame ? kFrameErrorText : QString(), m_badFrame ? kChkFault : kChkNormal);
}

void clsTBX::Reset() { m_queue.append(QByteArray(1, kClear)); }

bool clsTBX::dropQueuedClears() { return m_queue.removeAll(QByteArray(1, kClear)) > 0; }

void clsTBX::SendData(const QString& stRSendData) {
    const QByteArray command = QByteArray(1, kText) + cp932::encode(stRSendData);
    if (m_polling) {
        m_queue.append(command);
        return;
    }
    if (m_port && m_port->isOpen()) m_port->write(command);
}

quint8 clsTBX::ChStatus(int intChNo) const {
    Q_ASSERT(intChNo >= 1 && intChNo <= 4);
    return 0;
}

void clsTBX::PortNumber(int intNo) {
    if (m_port) m_port->setPortNumber(intNo);
}

bool clsTBX::Setting(const QString& stRSettings) {
    const QString baud = funStrField(stRSettings, 1, QStringLiteral(",")).trimmed();
    bool ok = false;
    const qint32 rate = baud.toInt(&ok);
    if (!ok) return false;
    if (!m_port) return true;
    m_port->setBaudRate(rate);
    m_port->setDataBits(funCInt(funStrField(stRSettings, 3, QStringLiteral(","))));
    m_port->setStopBits(funCInt(funStrField(stRSettings, 4, QStringLiteral(","))));
    const QString parity = funStrField(stRSettings, 2, QStringLiteral(",")).trimmed().toUpper();
    if (parity == QStringLiteral("N")) m_port->setParity(0);
    if (parity == QStringLiteral("O")) m_port->setParity(1);
    if (parity == QStringLiteral("E")) m_port->setParity(2);
    return true;
}

void clsTBX::CheckInterval(qint32 lngIntv) {
    m_checkInterval = lngIntv;
    if (m_timer) m_timer->setInterval(lngIntv);
}

void clsTBX::CheckTimeout(qint32 lngTmout) { m_checkTimeout = lngTmout; }
void clsTBX::ReceiveTimeout(qint32 lngTmout) { m_receiveTimeout = lngTmout; }
void clsTBX::ReplyDeadline(qint32 ms) { m_replyDeadline = ms; }
void clsTBX::FrameGap(qint32 ms) { m_frameGap = ms; }

void clsTBX::AttachComm(PortCtl* port) {
    if (m_port) disconnect(m_port, nullptr, this, nullptr);
    m_port = port;
    if (!port) return;
    connect(port, &PortCtl::readyRead, this, &clsTBX::onReadyRead);
    connect(port, &PortCtl::failed, this, &clsTBX::onPortFailed);
}

void clsTBX::AttachTimer(QTimer* timer) {
    if (m_timer) disconnect(m_timer, nullptr, this, nullptr);
    m_timer = timer;
    if (!timer) return;
    timer->stop();
    timer->setInterval(m_checkInterval);
    connect(timer, &QTimer::timeout, this, &clsTBX::onTick);
}

// ---------------------------------------------------------------- one exchange

void clsTBX::onTick() {
    if (!m_polling) return;
    if (!m_port || !m_port->isOpen()) {
        emit Error(QString(), kChkFault);
        return;
    }
    if (busy()) return;  // the running exchange reports for itself
    // What came unasked belongs to no command: every reply must match its own. Its
    // frames are delivered, a frame still arriving is waited for, the rest reported.
    append(m_port->readAll());
    takeUnasked();
    m_framesDelivered = 0;
    m_badFrame = false;
    if (!m_buffer.isEmpty()) {
        m_phase = Phase::Frame;
        m_frameBytesSeen = true;
        m_deadline.start(m_checkTimeout);
        return;
    }
    if (m_strayBytes) {
        m_strayBytes = false;
        emit Error(kFrameErrorText, kChkFault);
        if (!m_polling || !m_port || !m_port->isOpen()) return;
    }
    const QByteArray command = m_queue.isEmpty() ? QByteArray(1, kPoll) : m_queue.takeFirst();
    m_phase = Phase::Reply;
    m_deadline.start(m_replyDeadline);
    if (m_port->write(command) < 0) finish(kNoAnswerFailure, kChkNoAnswer);
}

void clsTBX::onReadyRead() {
    if (!m_port) return;
    const QByteArray bytes = m_port->readAll();
    append(bytes);
    if (m_phase == Phase::Idle) return takeUnasked();
    if (m_phase == Phase::Frame && !bytes.isEmpty()) m_frameBytesSeen = true;
    if (m_phase == Phase::Reply) takeReply();
    if (m_phase != Phase::Frame) return;
    m_gap.stop();
    if (takeFrames() || m_phase != Phase::Frame) return;  // more to come, or the owner closed the link
    if (m_framesDelivered > 0 || m_badFrame) m_gap.start(m_frameGap);
}

void clsTBX::takeUnasked() {
    const int before = m_framesDelivered;
    m_badFrame = false;
    const bool partial = takeFrames();
    if (m_badFrame) m_strayBytes = true;
    if (!partial) m_buffer.clear();
    m_framesDelivered = before;
}

void clsTBX::takeReply() {
    // A frame of the poll before that was still on its way came ahead of the reply.
    while (m_buffer.startsWith(kStx)) {
        const qsizetype etx = m_buffer.indexOf(kEtx);
        if (etx < 0) return;  // the rest of it is on its way
        const QByteArray frame = m_buffer.left(etx + 1);
        const qint64 began = m_bufferSince;
        removeHead(etx + 1);
        if (frame.size() == kFrameLength) {
            deliver(frame, began);
        } else {
            m_strayBytes = true;
            refuse(frame);
        }
        if (m_phase != Phase::Reply) return;  // the owner closed the link meanwhile
    }
    if (m_buffer.size() < 2) return;
    const auto head = static_cast<quint8>(m_buffer[0]);
    const auto status = static_cast<quint8>(m_buffer[1]);
    removeHead(2);
    if (head == quint8(kCommandError)) return finish(kCommandErrorText, kChkFault);
    if (head == quint8(kClear)) return finish(kClearedText, kChkCleared);
    if (head != quint8(kPoll)) return finish(QString(), kChkFault);
    const auto [text, code] = statusOutcome(status);
    if (code >= 0) return finish(text, code);
    m_phase = Phase::Frame;
    m_frameBytesSeen = !m_buffer.isEmpty();
    m_deadline.start(m_checkTimeout);
}

// Delivers every complete frame in the buffer. Bytes outside a frame are noise; a
// frame of the wrong length, or one cut short by the next STX, is refused (noted in
// m_badFrame).
bool clsTBX::takeFrames() {
    const Phase phase = m_phase;
    for (;;) {
        const qsizetype stx = m_buffer.indexOf(kStx);
        if (stx < 0) {
            if (!m_buffer.isEmpty()) {
                m_badFrame = true;
                refuse(m_buffer);
            }
            m_buffer.clear();
            return false;
        }
        if (stx > 0) {
            m_badFrame = true;
            refuse(m_buffer.left(stx));
        }
        removeHead(stx);
        const qsizetype etx = m_buffer.indexOf(kEtx, 1);
        const qsizetype nextStx = m_buffer.indexOf(kStx, 1);
        if (nextStx >= 0 && (etx < 0 || nextStx < etx)) {
            m_badFrame = true;  // a frame without its end
            refuse(m_buffer.left(nextStx));
            removeHead(nextStx);
            continue;
        }
        if (etx < 0) return true;  // the rest of the frame is still on its way
        const QByteArray frame = m_buffer.left(etx + 1);
        const qint64 began = m_bufferSince;
        removeHead(etx + 1);
        if (frame.size() != kFrameLength) {
            m_badFrame = true;
            refuse(frame);
            continue;
        }
        ++m_framesDelivered;
        deliver(frame, began);
        if (m_phase != phase) return false;  // the owner closed the link meanwhile
    }
}

void clsTBX::onGapOver() {
    if (m_phase != Phase::Frame || !m_buffer.isEmpty()) return;
    finish(m_badFrame ? kFrameErrorText : QString(), m_badFrame ? kChkFault : kChkNormal);
}

void clsTBX::onDeadline() {
    if (m_phase == Phase::Reply) return finish(kNoAnswerTimeout, kChkNoAnswer);
    if (m_phase != Phase::Frame) return;
    if (!m_frameBytesSeen)
        return finish(kNoAnswerTimeout, kChkNoAnswer);
    // A frame begun and never ended, or bytes that held no frame.
    if (!m_buffer.isEmpty()) refuse(m_buffer);
    finish(kFrameErrorText, kChkFault);
}

void clsTBX::onPortFailed() {
    if (m_phase != Phase::Idle) finish(kNoAnswerFailure, kChkNoAnswer);
}

qint64 clsTBX::now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void clsTBX::append(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    if (m_buffer.isEmpty()) m_bufferSince = now();
    m_buffer += bytes;
}

// The bytes are read after every arrival, so that what stays after the head was taken
// came with the latest bytes (a frame still arriving is only ever at the end).
void clsTBX::removeHead(qsizetype count) {
    if (count <= 0) return;
    m_buffer.remove(0, count);
    m_bufferSince = now();
}

void clsTBX::deliver(const QByteArray& frame, qint64 began) {
    m_frameBegan = began;
    emit ReceiveData(cp932::decode(frame));
}

void clsTBX::refuse(const QByteArray& bytes) { emit Refused(cp932::decode(bytes), kFrameErrorText); }

void clsTBX::finish(const QString& text, int code) {
    m_deadline.stop();
    m_gap.stop();
    m_phase = Phase::Idle;
    m_buffer.clear();
    emit Error(text, code);
}
