/*
 * Keeps the host's text document laid out as pages for the engine. The constructor listens for
 * content changes, and noteChange marks the layout stale and queues at most one notice to the
 * listener. refresh rebuilds the pages from a twips copy only when something differs, then hands
 * them to the engine's document.
 */
#include "preview/TextControlSource.h"

#include "recording/DocumentEngine.h"
#include "rendering/LaidOutTextPages.h"
#include "rendering/TwipsTextCopy.h"

namespace quireline {

TextControlSource::TextControlSource(QTextDocument* host) : host_(host), hostGiven_(host != nullptr)
{
    // Formats change the document without a new revision; contentsChanged hears both.
    if (host)
        changes_ = QObject::connect(host, &QTextDocument::contentsChanged, host, [this] { noteChange(); });
}

TextControlSource::~TextControlSource()
{
    QObject::disconnect(changes_);
}

void TextControlSource::noteChange()
{
    changed_ = true;
    // A notice already queued covers this change too; without a listener only the flag is set.
    if (!listener_ || notifyPending_)
        return;
    notifyPending_ = true;
    QMetaObject::invokeMethod(
        &notices_,
        [this] {
            notifyPending_ = false;
            if (listener_)
                listener_();
        },
        Qt::QueuedConnection);
}

void TextControlSource::refresh(DocumentEngine& engine)
{
    const PageGeometry& g = engine.geometry();
    const QRectF inside(g.insideLeft, g.insideTop, double(g.insideRight) - g.insideLeft,
                        double(g.insideBottom) - g.insideTop);
    // A host that was given and has since been deleted is rebuilt once as an empty document;
    // clearing hostGiven_ below stops it being rebuilt on every call.
    const bool gone = hostGiven_ && !host_;
    const int revision = host_ ? host_->revision() : -2;
    if (!pages_ || changed_ || revision != revision_ || inside != inside_ || gone) {
        std::unique_ptr<QTextDocument> copy = host_ ? TwipsTextCopy::of(*host_) : std::make_unique<QTextDocument>();
        pages_ = std::make_shared<LaidOutTextPages>(std::move(copy), inside);
        revision_ = revision;
        inside_ = inside;
        changed_ = false;
        hostGiven_ = host_ != nullptr;
    }
    engine.document().textControlPages = pages_;
    // In RTF document mode the last page index is left as it is; otherwise a layout with no pages
    // would give -1.
    if (!engine.document().rtfDocumentMode)
        engine.document().lastPage = pages_->pageCount() - 1;
}

} // namespace quireline
