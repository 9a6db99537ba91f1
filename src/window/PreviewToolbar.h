#pragma once
#include <QToolBar>
#include <cstdint>

namespace quireline {

struct PreviewWindowStatus;
class ZoomList;

/// The preview window's toolbar: Exit, the zoom buttons and zoom list, Print, Find, the page
/// arrows, the fitted views and the custom button, with the gaps between them. Each button's
/// action carries its key as object name ("Exit", "Zoom", "UnZoom", "Print", "Find", "First",
/// "Previous", "Next", "Last", "100Pc", "PageWidth", "WholePage", "2Pages", "CUSTOM").
class PreviewToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit PreviewToolbar(QWidget* parent = nullptr);

    /// Adds the buttons and gaps; the custom button and its gap only when asked for. Once per
    /// window: later calls do nothing.
    void build(bool withCustomButton);
    bool built() const { return built_; }
    /// Shows, hides and enables buttons and gaps by the window's options; flat buttons with
    /// ToolbarIE4.
    void applyOptions(const PreviewWindowStatus& options);
    /// Tooltips in the current language; the page arrows point the way of the layout.
    void translate(bool rightToLeft);
    /// Enables the page arrows for the page shown.
    void enablePageButtons(int32_t current, int32_t last);
    /// The button or gap with this key; nullptr when the toolbar holds none.
    QAction* action(const QString& key) const;
    ZoomList* zoomList() const { return zoomList_; }

signals:
    void buttonClicked(const QString& key);

private:
    ZoomList* zoomList_;
    bool built_ = false;
    bool rightToLeft_ = false;
};

} // namespace quireline
