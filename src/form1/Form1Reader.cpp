/*
 * Answers the accessible interfaces from the form's live fields and keeps no copy, so nothing here
 * needs refreshing.
 */
#include "Form1Reader.h"

#include "Form1.h"

namespace {

class Form1Reader : public WindowReader {
public:
    explicit Form1Reader(TForm1& form) : form_(form) {}

    const Sentence& sentence() const override { return form_.model(); }
    const Drawing& drawing() const override { return form_.drawing(); }
    i32 currentWord() const override { return form_.currentWord; }
    // Empty unless keyLink is set, whatever downZone holds; the surface's description then falls
    // back to its help.
    std::optional<i32> keyLinkFrom() const override {
        return form_.keyLink ? std::optional<i32>(form_.downZone) : std::nullopt;
    }
    QWidget* surface() const override { return form_.Image1; }
    QWidget* editor() const override { return form_.Edit1; }
    QWidget* measuringLabel() const override { return form_.Label0; }

private:
    // Borrowed, not owned: the form must outlive this reader.
    TForm1& form_;
};

}  // namespace

std::unique_ptr<WindowReader> MakeForm1Reader(TForm1& form) { return std::make_unique<Form1Reader>(form); }
