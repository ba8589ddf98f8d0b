// test-labels: gui threads
// test-app: gui
// The main form read from its stored description under a widget application
// (offscreen): the stored values read back, the title label showing its whole
// caption in the stand-in face, the track-bar and progress handlers, and
// the whole program's road on a generated "Demo.wav" with a stepped master
// clock and the virtual wave device: "Output.wav" against an independent FIR
// reference, the device's bytes, a track-bar move taking effect from the next
// buffer on, the progress bar at the end, and the window's picture with
// both spectra, under the C locale and under a German one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/program_start.h"
#include "app/unit1.h"
#include "platform/classes/typinfo.h"
#include "platform/graphics/colors.h"
#include "scope/channels/channel_collection.h"
#include "tests/support/pictures.h"
#include "scope/channels/channel_data.h"
#include "scope/channels/scope_channel.h"
#include "scope/axes/scope_axes.h"
#include "scope/views/data_view.h"
#include "platform/waveout/virtual_device.h"
#include "platform/waveout/wave_out.h"
#include "tests/audio/road/road_rig.h"
#include "tests/data/threads/stepped_master_clock.h"
#include "tests/framework/event_loop.h"
#include "tests/support/eventually.h"
#include "tests/support/user_locale.h"

using namespace platform::waveout;
using roadtest::DataSamples;
using roadtest::kChannels;
using roadtest::Reference;

namespace {

// The value of the published property at a dotted path below AObject, as the
// form text writes it: enumerations, sets and named integers (colours) by
// name, numbers as numbers.
std::variant<double, std::string> ReadBack(platform::TObject* AObject, const std::string& APath)
{
    std::stringstream parts(APath);
    std::string segment;
    std::vector<std::string> segments;
    while (std::getline(parts, segment, '.'))
        segments.push_back(segment);
    platform::TObject* object = AObject;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        object = platform::GetObjectProp(object, segments[i]);
        if (!object) return "(no object at " + segments[i] + ")";
    }
    const platform::TPropInfo* prop = platform::GetPropInfo(object, segments.back());
    if (!prop) return "(no property)";
    switch (prop->PropType->Kind) {
    case platform::tkFloat: return static_cast<double>(platform::GetFloatProp(object, prop));
    case platform::tkEnumeration: return platform::GetEnumProp(object, segments.back());
    case platform::tkSet: return platform::GetSetProp(object, segments.back());
    case platform::tkInteger: {
        const std::int64_t value = platform::GetOrdProp(object, prop);
        std::string name;
        return platform::IntToIdent(prop->PropType, value, name) ? name : std::to_string(value);
    }
    default: return platform::GetStrProp(object, prop);
    }
}

constexpr std::int64_t kFrames = 44100; // one second of Demo.wav
constexpr std::int64_t kBufferInterval = (1024 * 10000000LL + 22050) / 44100;

// The folder the program started in (each test works in a scratch folder).
const QString kStartFolder = QDir::currentPath();

// A picture of the window goes beside the other tests' pictures, not into
// the scratch folder.
void SaveWindowPicture(const QImage& AShot, const std::string& AName)
{
    const QString scratch = QDir::currentPath();
    QDir::setCurrent(kStartFolder);
    testsupport::SavePicture(AShot, AName);
    QDir::setCurrent(scratch);
}

// The smallest rectangle holding every pixel in which two pictures of the
// same size differ (empty when they are alike).
QRect Differences(const QImage& A, const QImage& B)
{
    QRect box;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            if (A.pixel(x, y) != B.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

class AppFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(roadtest::MakeDemo(1.0)) << "the generator did not write Demo.wav";
        previous_ = SetBackend(backend_);
        StartUpProgramUnits();
        form_ = new TForm1(nullptr);
        form_->AfterConstruction(); // reads "TFORM1": the road starts
        form_->Show();
    }
    void TearDown() override
    {
        if (form_) platform::Free(form_);
        FinalizeProgramUnits();
        SetBackend(previous_);
    }

    void Service()
    {
        if (auto dev = backend_->LastStream()) dev->PlayAll();
        QCoreApplication::processEvents();
    }
    // Steps the clock to the tick that releases buffer j (from 1) and waits
    // until the progress bar shows it.
    void RunBuffer(std::int64_t j)
    {
        const std::int64_t due = (j * kBufferInterval + 9999) / 10000;
        for (; ticks_ < due; ++ticks_)
            clock_.Tick();
        const std::int64_t want = std::min(j * 1024, kFrames - 1);
        ASSERT_TRUE(ProcessUntil([&] {
            Service();
            return form_->ProgressBar1->Position() >= want;
        })) << "buffer "
            << j << " did not reach the progress bar (" << form_->ProgressBar1->Position() << ")";
    }
    void RunToEnd(std::int64_t from)
    {
        const std::int64_t buffers = (kFrames + 1023) / 1024;
        for (std::int64_t j = from; j <= buffers; ++j)
            RunBuffer(j);
        for (int extra = 0; extra < 3; ++extra, ++ticks_)
            clock_.Tick();
        ASSERT_TRUE(ProcessUntil([&] {
            Service();
            auto dev = backend_->LastStream();
            return !form_->KRWavePlayer1->Enabled() && dev &&
                   dev->Played().size() == static_cast<std::size_t>(kFrames * 4);
        })) << "the road did not end";
    }

    struct BarPlace {
        bool found = false;
        int bin = 0, x = 0, y = 0;
    };
    // The bin whose bar of channel AChannel shows the most rows (above the
    // bar of AOver when given, which is drawn over it), the data view's
    // column nearest that bin's X value and the row halfway up the part that
    // shows, all from the axes' values of the view's columns and rows.
    BarPlace FindBar(int AChannel, int AOver)
    {
        TNZScope* scope = form_->NZScope1;
        const platform::TRect view = scope->DataView()->DrawRect();
        auto values = [](TNZScopeChannel* c) {
            auto snapshot = c->Data()->GetDrawDataSnapshot();
            std::vector<double> x(snapshot->GetXData()->Read(),
                                  snapshot->GetXData()->Read() + snapshot->GetXData()->GetSize());
            std::vector<double> y(snapshot->GetYData()->Read(),
                                  snapshot->GetYData()->Read() + snapshot->GetYData()->GetSize());
            return std::make_pair(x, y);
        };
        const auto [x, y] = values(scope->Channels()->GetItem(AChannel));
        std::vector<double> over(y.size(), 0.0);
        if (AOver >= 0) over = values(scope->Channels()->GetItem(AOver)).second;
        // The data value of each column and of each row.
        std::vector<double> columns, rows;
        for (int px = view.Left; px < view.Right; ++px) {
            double v = 0;
            scope->XAxis()->GetValueAt(px, view.Top, v);
            columns.push_back(scope->XAxis()->TickToData(v));
        }
        for (int py = view.Top; py < view.Bottom; ++py) {
            double v = 0;
            scope->YAxis()->GetValueAt(view.Left, py, v);
            rows.push_back(scope->YAxis()->TickToData(v));
        }
        BarPlace best;
        int bestRows = 4; // at least this many rows must show
        for (std::size_t k = 1; k < y.size() && k < over.size(); ++k) {
            if (x[k] < columns.front() || x[k] > columns.back()) continue;
            const double low = std::max(0.0, over[k]), high = y[k];
            int shown = 0, mid = -1;
            std::vector<int> inside;
            for (std::size_t r = 0; r < rows.size(); ++r)
                if (rows[r] > low && rows[r] < high) inside.push_back(static_cast<int>(r));
            shown = static_cast<int>(inside.size());
            if (shown <= bestRows) continue;
            mid = inside[inside.size() / 2];
            std::size_t column = 0;
            for (std::size_t c = 1; c < columns.size(); ++c)
                if (std::abs(columns[c] - x[k]) < std::abs(columns[column] - x[k])) column = c;
            bestRows = shown;
            best = {true, static_cast<int>(k), view.Left + static_cast<int>(column), view.Top + mid};
        }
        return best;
    }
    // The bar is three pixels wide around its column.
    static bool ShowsColour(const QImage& AShot, const BarPlace& APlace, const QColor& AColour)
    {
        for (int dx = -1; dx <= 1; ++dx)
            if (AShot.pixelColor(APlace.x + dx, APlace.y) == AColour) return true;
        return false;
    }

    SteppedMasterClock clock_;
    roadtest::WorkingFolder folder_;
    std::shared_ptr<VirtualBackend> backend_ = std::make_shared<VirtualBackend>();
    std::shared_ptr<Backend> previous_;
    TForm1* form_ = nullptr;
    std::int64_t ticks_ = 0;
};

TEST_F(AppFormTest, TheStoredDescriptionPlacesEveryControl)
{
    ASSERT_NE(form_->Window(), nullptr);
    EXPECT_EQ(form_->Window()->Widget()->windowTitle().toStdString(), "Processing Wave File");
    EXPECT_EQ(form_->Window()->Widget()->size(), QSize(783, 304));
    EXPECT_EQ(form_->Label1->Caption(), "Now processing WAV file !");
    const char* captions[] = {"31.25", "62.5", "125", "250", "500"};
    kelvane::TLabel* labels[] = {form_->Label2, form_->Label3, form_->Label4, form_->Label5, form_->Label6};
    kelvane::TTrackBar* bars[] = {form_->TrackBar1, form_->TrackBar2, form_->TrackBar3, form_->TrackBar4,
                                  form_->TrackBar5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(labels[i]->Caption(), captions[i]);
        EXPECT_EQ(bars[i]->Max(), 40);
        EXPECT_EQ(bars[i]->Position(), 30);
        EXPECT_EQ(bars[i]->Orientation, kelvane::trVertical);
        // Reading stored Position before OnChange: the bands keep their stored gain.
        EXPECT_EQ(form_->KRGraphicEqualizer1->Channels()->Items(i)->Coefficient(), 1.0);
    }
    // The progress bar along the whole bottom edge, the scope top left.
    EXPECT_EQ(form_->ProgressBar1->Widget()->geometry(), QRect(0, 287, 783, 17));
    EXPECT_EQ(form_->NZScope1->Left(), 0);
    EXPECT_EQ(form_->NZScope1->Width(), 521);
    EXPECT_EQ(form_->NZScope1->Height(), 281);
    EXPECT_TRUE(form_->KRWavePlayer1->OnProgress);
    // The description holds the scope's two bar channels, red and lime,
    // each fed by its output pin of the spectrum analyser.
    ASSERT_EQ(form_->NZScope1->Channels()->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        TNZScopeChannel* channel = form_->NZScope1->Channels()->GetItem(i);
        EXPECT_EQ(channel->Name(), "Channel" + std::to_string(i));
        EXPECT_TRUE(channel->InputPin()->IsConnectedTo(form_->KRSpectrum1->OutputPins()->GetPin(i))) << i;
        EXPECT_EQ(form_->NZScope1->InputPins()->GetPin(i), channel->InputPin());
        EXPECT_EQ(channel->Color(), i == 0 ? platform::clRed : platform::clLime);
        EXPECT_EQ(channel->Width(), 3);
        EXPECT_EQ(channel->ChannelMode(), cmBar);
        EXPECT_EQ(channel->MouseCursor(), 0);
    }
    // The form's colour and font reach the window.
    EXPECT_EQ(form_->Color, platform::clBtnFace);
    EXPECT_EQ(form_->Window()->Widget()->palette().color(QPalette::Window), platform::ToQColor(platform::clBtnFace));
    EXPECT_EQ(form_->Window()->Widget()->font().pixelSize(), 11);
}

TEST_F(AppFormTest, TheScopesStoredSettingsReadBack)
{
    using Value = std::variant<double, std::string>;
    struct Row {
        std::string path;
        Value want;
    };
    std::vector<Row> rows;
    // Both axes: the limits of Min and Max, the zoom width range, the number format.
    for (const std::string axis : {"XAxis", "YAxis"}) {
        for (const std::string limit : {"Min", "Max"}) {
            rows.push_back({axis + "." + limit + ".Range.High.Value", 1000.0});
            rows.push_back({axis + "." + limit + ".Range.High.Enabled", "False"});
            rows.push_back({axis + "." + limit + ".Range.Low.Value", -1000.0});
            rows.push_back({axis + "." + limit + ".Range.Low.Enabled", "False"});
        }
        rows.push_back({axis + ".Zooming.Range.High.Value", 1e8});
        rows.push_back({axis + ".Zooming.Range.High.Enabled", "False"});
        rows.push_back({axis + ".Zooming.Range.Low.Value", 1e-7});
        rows.push_back({axis + ".Zooming.Range.Low.Enabled", "True"});
        rows.push_back({axis + ".Format.PrecisionMode", "dpmGeneral"});
        rows.push_back({axis + ".Format.Precision", "3"});
        rows.push_back({axis + ".MajorTicks.Step", 10.0});
        rows.push_back({axis + ".MajorTicks.StartFrom.StartFrom", 0.0});
        rows.push_back({axis + ".MinorTicks.Count", "0"});
        rows.push_back({axis + ".Max.Mode", "mamValue"});
    }
    rows.push_back({"XAxis.Align", "vaBottom"});
    rows.push_back({"YAxis.Align", "vaLeft"});
    rows.push_back({"YAxis.Min.Value", -1000.0});
    rows.push_back({"YAxis.Max.DataValue", 1000.0});
    rows.push_back({"XAxis.Max.Tick.Value", 1024.0});
    // The legend groups' captions: white 13-pixel Arial, bold for three groups.
    rows.push_back({"Legend.Align", "vaRight"});
    for (const std::string group :
         {"Channels", "ChannelLinks", "MarkerGroups", "Zones", "Cursors", "CursorLinks", "Labels", "Ellipses"}) {
        const bool bold = group == "Channels" || group == "MarkerGroups" || group == "Cursors";
        rows.push_back({"Legend." + group + ".Caption.Font.Color", "clWhite"});
        rows.push_back({"Legend." + group + ".Caption.Font.Height", "-13"});
        rows.push_back({"Legend." + group + ".Caption.Font.Name", "Arial"});
        rows.push_back({"Legend." + group + ".Caption.Font.Style", bold ? "[fsBold]" : "[]"});
    }
    rows.push_back({"Title.Align", "vaTop"});
    rows.push_back({"Title.Font.Height", "-21"});
    for (const std::string font : {"Trails.Font", "Highlighting.MouseHitPoint.PointLabel.Font", "Legend.Font"}) {
        rows.push_back({font + ".Color", "clWhite"});
        rows.push_back({font + ".Height", "-11"});
        rows.push_back({font + ".Name", "Arial"});
    }
    for (const Row& row : rows) {
        const Value got = ReadBack(form_->NZScope1, row.path);
        if (const double* want = std::get_if<double>(&row.want)) {
            ASSERT_TRUE(std::holds_alternative<double>(got)) << row.path << ": " << std::get<std::string>(got);
            EXPECT_DOUBLE_EQ(std::get<double>(got), *want) << row.path;
        } else {
            EXPECT_EQ(got, row.want) << row.path;
        }
    }
}

TEST_F(AppFormTest, TheTitleLabelShowsItsWholeCaption)
{
    auto* label = qobject_cast<QLabel*>(form_->Label1->Widget());
    ASSERT_NE(label, nullptr);
    // "MS Sans Serif" is drawn in its metric-compatible stand-in, so the
    // caption keeps about the width the form was laid out for (224 pixels).
    EXPECT_EQ(QFontInfo(label->font()).family().toStdString(), "Liberation Sans")
        << "scripts/install-deps installs the Liberation faces";
    const QFontMetrics metrics(label->font());
    const QString caption = QStringLiteral("Now processing WAV file !");
    const int advance = metrics.horizontalAdvance(caption);
    EXPECT_LE(std::abs(advance - 224), 4) << advance;
    // The label is as large as its text (AutoSize) and inside the window.
    const QRect bounds = label->geometry();
    EXPECT_EQ(bounds.topLeft(), QPoint(528, 8));
    EXPECT_GE(bounds.width(), advance);
    EXPECT_GE(bounds.height(), metrics.height());
    EXPECT_LE(bounds.right(), 782);
    EXPECT_EQ(form_->Label1->Width(), bounds.width());

    // On the window's picture the last glyph, "!", is drawn: dark pixels in
    // its columns, which start after the advance of the rest of the caption.
    const QImage shot = form_->Window()->Widget()->grab().toImage();
    const int first = bounds.left() + metrics.horizontalAdvance(caption.left(caption.size() - 1));
    const int last = std::min(bounds.left() + advance, shot.width()) - 1;
    int ink = 0;
    for (int x = first; x <= last; ++x)
        for (int y = bounds.top(); y < bounds.top() + metrics.height(); ++y)
            if (qGray(shot.pixel(x, y)) < 96) ++ink;
    EXPECT_GE(ink, 6) << "the last glyph is not drawn in columns " << first << ".." << last;
}

TEST_F(AppFormTest, ATrackBarRewritesAllFiveBandsWithTheNearestDouble)
{
    struct Case {
        int position;
        double gain;
    };
    // 0.3 itself, not 0.30000000000000004 as a double product would give.
    const Case cases[] = {{0, 4.0}, {30, 1.0}, {40, 0.0}, {37, 0.3}, {33, 0.7}, {1, 3.9}, {29, 1.1}};
    for (const Case& c : cases) {
        form_->TrackBar3->SetPosition(c.position);
        EXPECT_EQ(form_->KRGraphicEqualizer1->Channels()->Items(2)->Coefficient(), c.gain) << c.position;
        for (int i : {0, 1, 3, 4})
            EXPECT_EQ(form_->KRGraphicEqualizer1->Channels()->Items(i)->Coefficient(), 1.0);
    }
}

TEST_F(AppFormTest, ProgressBeyond32BitsIsScaledIntoTheBar)
{
    form_->KRWavePlayer1->OnProgress = nullptr; // the road's own reports stay out
    form_->KRWavePlayer1Progress(nullptr, 0, std::int64_t{1} << 33, std::int64_t{1} << 32);
    EXPECT_GT(form_->ProgressBar1->Max(), 0);
    EXPECT_NEAR(static_cast<double>(form_->ProgressBar1->Position()) / form_->ProgressBar1->Max(), 0.5, 1e-6);
    form_->KRWavePlayer1Progress(nullptr, 10, 1000, 500);
    EXPECT_EQ(form_->ProgressBar1->Min(), 10);
    EXPECT_EQ(form_->ProgressBar1->Max(), 1000);
    EXPECT_EQ(form_->ProgressBar1->Position(), 500);
    // A position outside the range shows at its nearer end, as on screen.
    form_->KRWavePlayer1Progress(nullptr, 10, 1000, 1001);
    EXPECT_EQ(form_->ProgressBar1->Position(), 1000);
    form_->KRWavePlayer1Progress(nullptr, 10, 1000, 3);
    EXPECT_EQ(form_->ProgressBar1->Position(), 10);
}

TEST_F(AppFormTest, FormDestroyDetachesTheProgressEvent)
{
    form_->FormDestroy(form_);
    EXPECT_FALSE(form_->KRWavePlayer1->OnProgress);
}

TEST_F(AppFormTest, TheProgramsRoadWritesTheEqualisedFileAndATrackBarActsFromTheNextBuffer)
{
    constexpr std::int64_t kBefore = 20;
    for (std::int64_t j = 1; j <= kBefore; ++j)
        RunBuffer(j);
    // The window at work as the demo shows it, every band at its stored gain.
    form_->NZScope1->RefreshView();
    SaveWindowPicture(form_->Window()->Widget()->grab().toImage(), "main_window");
    form_->TrackBar1->SetPosition(0); // band 1 to gain 4.0, the others rewritten as 1.0
    RunToEnd(kBefore + 1);
    const auto input = DataSamples("Demo.wav");
    const auto output = DataSamples("Output.wav");
    ASSERT_EQ(input.size(), static_cast<std::size_t>(kFrames * kChannels));
    const auto want = Reference(input, {1, 1, 1, 1, 1}, {4, 1, 1, 1, 1}, kBefore * 1024);
    ASSERT_EQ(output.size(), want.size());
    std::size_t firstDiff = 0;
    while (firstDiff < want.size() && output[firstDiff] == want[firstDiff])
        ++firstDiff;
    EXPECT_EQ(firstDiff, want.size()) << "first difference at frame " << firstDiff / kChannels;
    const auto played = backend_->LastStream()->Played();
    ASSERT_EQ(played.size(), output.size() * 2);
    EXPECT_EQ(std::memcmp(played.data(), output.data(), played.size()), 0) << "the device played other samples";

    // The progress bar full at the end; the window's picture shows it along the bottom.
    // The last report may be read before or after the position is put back
    // on the last sample: the bar keeps its position inside its range, so it
    // ends full either way.
    EXPECT_EQ(form_->ProgressBar1->Max(), kFrames - 1);
    EXPECT_EQ(form_->ProgressBar1->Position(), form_->ProgressBar1->Max());
    form_->NZScope1->RefreshView(); // the last spectra into the drawing buffers
    const QImage shot = form_->Window()->Widget()->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(783, 304));
    const QColor left = shot.pixelColor(20, 295), background = shot.pixelColor(20, 150);
    EXPECT_NE(left, background) << "the progress bar shows nothing";

    // Both spectra on the scope: channel 0's red bar where it rises above
    // channel 1's (drawn over it), and channel 1's lime bar, each at the
    // column and rows the axes give for that bin.
    const BarPlace red = FindBar(0, 1), lime = FindBar(1, -1);
    ASSERT_TRUE(red.found) << "no bin where the red bar shows above the lime one";
    ASSERT_TRUE(lime.found) << "no lime bar inside the view";
    EXPECT_TRUE(ShowsColour(shot, red, Qt::red)) << "bin " << red.bin << " at " << red.x << "," << red.y;
    EXPECT_TRUE(ShowsColour(shot, lime, QColor(0, 255, 0))) << "bin " << lime.bin << " at " << lime.x << "," << lime.y;

    // Under a German locale the window is the same but for the separator in
    // the labels that have decimals: those of the kHz axis (2,5 ... 17,5);
    // the Y axis's whole numbers and everything else stay as they were.
    testsupport::UserLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Installed()) << "scripts/install-deps makes the locale";
    form_->NZScope1->InvalidateRefresh();
    const QImage germanShot = form_->Window()->Widget()->grab().toImage();
    SaveWindowPicture(germanShot, "main_window_end_de_DE");
    const platform::TRect axis = form_->NZScope1->XAxis()->DrawRect();
    const QRect labels = QRect(QPoint(axis.Left, axis.Top), QPoint(axis.Right - 1, axis.Bottom - 1))
                             .translated(form_->NZScope1->Left(), form_->NZScope1->Top());
    const QRect changed = Differences(shot, germanShot);
    EXPECT_FALSE(changed.isEmpty()) << "the kHz labels show no other separator";
    EXPECT_TRUE(labels.contains(changed))
        << "changed: " << changed.x() << "," << changed.y() << " " << changed.width() << "x" << changed.height();
    std::string text;
    form_->NZScope1->XAxis()->FormatTickLabel(text, 2.5);
    EXPECT_EQ(text, "2,5");
    form_->NZScope1->YAxis()->FormatTickLabel(text, 750);
    EXPECT_EQ(text, "750");
}

} // namespace
