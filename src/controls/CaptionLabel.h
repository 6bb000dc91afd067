// The clickable summary frame under the drawing.
#pragma once

#include <QLabel>

// A label whose caption may hold carriage returns: they break lines on
// screen while the caption keeps them. Text sits top-left, unwrapped. Only
// what the frame can show is handed to QLabel, so a caption of hundreds of
// thousands of characters is set and painted as fast as a short one.
// Reached by Tab, it shows the style's focus frame; Enter or Space clicks it.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    CaptionLabel(const QString& caption, QWidget* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // In high contrast the focus frame is two solid pixels of the text's
    // colour along the frame's edges, in place of the style's, and the
    // text is set three pixels in, clear of it.
    void setHighContrastFocus(bool on);
    bool highContrastFocus() const { return highContrastFocus_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void showCaption();
    void KeepDisabledTextColour();

    QString caption_;
    bool pressed_ = false;
    bool highContrastFocus_ = false;
};
