#pragma once
#include <QPointer>
#include <QRectF>
#include <QTextDocument>
#include <functional>
#include <memory>

namespace quireline {

class DocumentEngine;
class LaidOutTextPages;

/// The host's text document of the text-control mode: the pages shown, printed and written
/// come from it. The host may go on editing it; its pages are laid out again, from a copy in
/// twips, when it changed since they were last made or when the page's inside moved. A
/// document the host deleted counts as an empty one.
class TextControlSource {
public:
    explicit TextControlSource(QTextDocument* host);
    ~TextControlSource();

    /// Brings the engine's text-control pages and last page index up to date.
    void refresh(DocumentEngine& engine);
    /// Called from the event loop after the host changed its document: once for a burst of
    /// changes (every key typed in an editor changes it), never after this source is gone.
    void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
    /// The host's document; nullptr once the host deleted it.
    QTextDocument* host() const { return host_.data(); }

private:
    void noteChange();

    QPointer<QTextDocument> host_;
    QMetaObject::Connection changes_;
    bool hostGiven_ = false;
    int revision_ = -1;
    bool changed_ = true;
    QRectF inside_;
    std::shared_ptr<LaidOutTextPages> pages_;
    std::function<void()> listener_;
    bool notifyPending_ = false;
    QObject notices_;  ///< receives the queued change notices: they go with it
};

} // namespace quireline
