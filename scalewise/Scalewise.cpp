/*
 * Converts design records to byte images and back, looks up the layout control's inner controls
 * and host window, and runs its timer actions. The curtain timer widens the window step by step up
 * to the design width, with running widths shared by the whole program. The delay timer runs the
 * rescaling pass with the window and flags that were stored for it, then switches itself off. The
 * lookups throw instead of returning nil, so their results are used without a test.
 */
#include "scalewise/Scalewise.h"

#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"

#include <QtEndian>
#include <cstring>

QByteArray Scalewise::orgLTWH::Image() const
{
    // The bytes may start uninitialized because the writes below fill them all: four fields of 8
    // bytes and one of 4 make 36.
    QByteArray image(ImageSize, Qt::Uninitialized);
    char *at = image.data();
    for (const int64_t field : {Left, Top, Width, Height}) {
        qToLittleEndian<int64_t>(field, at);
        at += sizeof(int64_t);
    }
    uint32_t bits = 0;
    // Copies the float's bits unchanged, so the text size comes back exactly and its byte order
    // can be fixed like an integer's.
    std::memcpy(&bits, &TextSize, sizeof bits);
    qToLittleEndian<uint32_t>(bits, at);
    return image;
}

Scalewise::orgLTWH Scalewise::orgLTWH::FromImage(const QByteArray &image)
{
    // The reads below use fixed offsets, so the length has to be right before the first of them.
    if (image.size() != ImageSize)
        throw fw::OutOfBoundsException(
            QStringLiteral("A layout record is %1 bytes, not %2").arg(ImageSize).arg(image.size()));
    const char *at = image.constData();
    orgLTWH record;
    // This order must match the one in Image, since nothing in the bytes tells the fields apart.
    for (int64_t *field : {&record.Left, &record.Top, &record.Width, &record.Height}) {
        *field = qFromLittleEndian<int64_t>(at);
        at += sizeof(int64_t);
    }
    const uint32_t bits = qFromLittleEndian<uint32_t>(at);
    std::memcpy(&record.TextSize, &bits, sizeof bits);
    return record;
}

// A control named Btn with index 3 gets "Btn3". Records are found again by this text, so a control
// renamed after recording no longer matches its record.
QString Scalewise::ControlKey(const fw::Control &control) { return control.Name() + fw::Str(control.Index()); }

void Scalewise::Event_Open()
{
    Title = QStringLiteral("Scalewise 1.91.3 20160114") + QChar(13);
    fw::ContainerControl::Event_Open();
}

namespace {
template <class C> C *Inner(const fw::ControlList &holder, const QString &name)
{
    // The cast gives nil both for a missing control and for one of another class, so one test
    // covers both.
    auto *control = dynamic_cast<C *>(holder.ControlNamed(name));
    if (!control)
        throw fw::NilObjectException(QStringLiteral("The layout control has no %1").arg(name));
    return control;
}
} // namespace

fw::TextArea *Scalewise::TA() const { return Inner<fw::TextArea>(*this, QStringLiteral("TA")); }
fw::TextArea *Scalewise::TA2() const { return Inner<fw::TextArea>(*this, QStringLiteral("TA2")); }
fw::Timer *Scalewise::ChangeWindowSizeTimer() const
{
    return Inner<fw::Timer>(*this, QStringLiteral("ChangeWindowSizeTimer"));
}
fw::Timer *Scalewise::TimerSizDelay() const { return Inner<fw::Timer>(*this, QStringLiteral("TimerSizDelay")); }

fw::Window &Scalewise::HostWindow() const
{
    if (!TrueWindow())
        throw fw::NilObjectException(QStringLiteral("The layout control is on no window"));
    return *TrueWindow();
}

namespace {
// The curtain's running width, one for the whole program: every curtain counts from the width
// that the very first step saw.
struct CurtainWidths {
    // theWidth advances with each step; OldWidth keeps the starting width.
    int64_t theWidth = 0, OldWidth = 0;
    bool first = true;
};
CurtainWidths curtain;
} // namespace

void Scalewise::ForgetCurtainWidths() { curtain = {}; }

// One step of the curtain-open animation.
void Scalewise::ChangeWindowSizeTimer_Action(fw::Timer &t)
{
    // References, so that the changes made here last until the next tick.
    int64_t &theWidth = curtain.theWidth, &OldWidth = curtain.OldWidth;
    if (curtain.first) {
        curtain.first = false;
        theWidth = OldWidth = HostWindow().Width();
    }
    // The last step may pass the design width: from 780 with a step of 50 and a design of 800, the
    // window is sent to 830 and the next tick finishes.
    if (theWidth < orgSize.Width) {
        fw::System::DebugLog(fw::Str(theWidth));
        // A step of 0 or less would never get there: such a curtain opens a pixel a step.
        theWidth += std::max<int64_t>(StepIt, 1);
        ChangeWidth(theWidth);
        return;
    }
    fw::Window &host = HostWindow();
    host.SetWidth(host.Width() + 1);
    host.SetWidth(host.Width() - 1);
    t.SetRunMode(fw::Timer::Mode::Off);
    // Puts the running width back to the start, so the next curtain counts from there again.
    theWidth = OldWidth;
}

// The deferred rescaling pass, with what the last SizAll asked.
void Scalewise::TimerSizDelay_Action(fw::Timer &t)
{
    // The locked pointer lives until the call returns, which keeps the window alive during the
    // pass; a window already gone arrives as nil.
    SizAllForGood(sizWin.lock().get(), sizNoContentResize, sizKeepRatio);
    t.SetRunMode(fw::Timer::Mode::Off);
}
