#pragma once
// A declaration shown as the authority's rendering: the XML transformed to
// HTML by the visualisation stylesheet of its form, found by the form code
// and schema version in KodFormularza. Stylesheets and schemas are the
// program's own (embedded, copied to the user's cache folder), never
// downloaded; the transformation may not write files or reach the network.
// The transformation runs on a thread of its own; its result comes back
// to the component's thread through a queued call. Every problem is a line
// of HTML in one error list shared by all components, under a lock.
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace orv {

class TXMLToHTML : public QObject {
    Q_OBJECT
public:
    using TEndTransformEvent = std::function<void(const QByteArray& html, const QString& errMsg, int errCount)>;

    explicit TXMLToHTML(QObject* parent = nullptr);
    ~TXMLToHTML() override;

    // Prepares the input: parse, header, cache names, acceptance.
    void SetXML(const QByteArray& xml);
    const QByteArray& XML() const { return m_xml; }
    void RunTransform();
    void Cancel();
    // A transformation on the calling thread: the HTML, or the error text.
    QByteArray HTML();
    // Waits until a running transformation has ended (tests, shutdown).
    void WaitForTransform();

    int ErrCount() const;
    QString ErrTx() const;

    QString BufferDir() const { return m_bufferDir; }
    void SetBufferDir(const QString& dir);
    void SetValidateInData(bool on) { m_validate = on; }
    void SetRemoveBlancNode(bool on) { m_removeBlank = on; }
    void SetOnEndTransform(TEndTransformEvent e) { m_onEnd = std::move(e); }

    QString URLPath() const { return m_href; }
    QString KodSystemowy() const { return m_kodSystemowy; }
    QString WersjaSchemy() const { return m_wersjaSchemy; }
    QString StylesheetFileName() const { return m_xslFileName; }

    // The shared list, for tests.
    static void ClearErrors();

    Q_INVOKABLE void DeliverResult();

private:
    bool ReadHeader(void* doc);
    bool EnsureCached(const QString& fileName, bool refresh = false);
    bool Validate();
    QByteArray Transform(const QByteArray& xml, const QString& stylesheetPath, std::atomic<bool>* stop);
    QByteArray RemoveBlankNodes(const QByteArray& xml);
    void StopThread();

    QByteArray m_xml;
    QString m_href, m_kodSystemowy, m_wersjaSchemy, m_xslFileName, m_xsdFileName, m_bufferDir;
    bool m_inDataOk = false, m_validate = false, m_removeBlank = false;
    std::atomic<bool> m_busy{false};
    TEndTransformEvent m_onEnd;
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::mutex m_mailLock;
    QByteArray m_mail;
    std::shared_ptr<std::atomic<bool>> m_mailStop;
    bool m_hasMail = false;
};

// The visualisation stylesheet of a form code and version ("PIT-37 (20)",
// "1-0E" -> "PIT-37(20)_v1-0E.xsl"), as the cache names it.
QString PreviewCacheName(const QString& kodSystemowy, const QString& wersjaSchemy, const QString& extension);

} // namespace orv
