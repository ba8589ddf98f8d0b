/*
 * Keeps a table of doubles in one block and finds a cell at row times FCols plus column. Writes to
 * a cell or row first make the storage unique, so other handles on it keep their values, and then
 * check the index. Work between two arrays goes through RowByRow, which fetches the other side's
 * rows one at a time, while operations with a single value treat the block as one run of doubles.
 */
#include "data/buffers/real_matrix_buffer.h"

#include <algorithm>

#include "data/buffers/real_value_ops.h"
#include "primitives/binding/nz_basic_dispatcher.h"

using platform::Ref;
namespace ipp = NZBasicDispatcher;

TNZRealMatrixBuffer::TNZRealMatrixBuffer(TNZGenericBuffer& Other) : Base(Other)
{
    if (auto* matrix = dynamic_cast<TNZRealMatrixBuffer*>(&Other)) {
        FCols = matrix->FCols;
        FRows = matrix->FRows;
    } else {
        // A plain buffer of 20 bytes becomes 1 row of 2 columns; the last 4 bytes fall outside the
        // columns.
        FRows = 1;
        FCols = static_cast<std::int32_t>(FCharSize / 8);
    }
}

Ref<TNZRealMatrixBuffer> TNZRealMatrixBuffer::CreateSize(std::int32_t ARows, std::int32_t ACols)
{
    // Negative dimensions count as 0 for the allocation, as the cast alone would turn -1 into
    // 4294967295.
    auto matrix = Base::CreateSize(static_cast<std::uint32_t>(std::max(ARows, 0)) *
                                   static_cast<std::uint32_t>(std::max(ACols, 0)));
    matrix->FRows = ARows;
    matrix->FCols = ACols;
    return matrix;
}

Ref<TNZRealMatrixBuffer> TNZRealMatrixBuffer::CreateData(const double* AData, std::int32_t ARows, std::int32_t ACols)
{
    auto matrix = Base::CreateData(AData, static_cast<std::uint32_t>(std::max(ARows, 0)) *
                                              static_cast<std::uint32_t>(std::max(ACols, 0)));
    matrix->FRows = ARows;
    matrix->FCols = ACols;
    return matrix;
}

Ref<TNZRealMatrixBuffer> TNZRealMatrixBuffer::CreateValue(double AValue, std::int32_t ARows, std::int32_t ACols)
{
    auto matrix = CreateSize(ARows, ACols);
    matrix->SetValue(AValue);
    return matrix;
}

Ref<TNZRealMatrixBuffer> TNZRealMatrixBuffer::CreateUniversal(const Ref<INZData>& Other)
{
    // The matrix test comes first because a matrix interface is also an array and would otherwise
    // be copied row by row.
    if (auto matrix = platform::RefCast<INZRealMatrixBuffer>(Other)) return Base::CreateCopy(matrix);
    if (auto array = platform::RefCast<INZRealBufferArray>(Other)) {
        auto result = CreateSize(array->GetRowCount(), array->GetRowLength());
        double* cells = result->Write();
        for (std::int32_t r = 0; r < result->FRows; ++r) {
            auto row = array->GetRow(r);
            // With 4 columns, a row of 3 values is copied and its last cell set to 0, while a row
            // of 6 loses its last 2 values.
            const auto n = std::min<std::int32_t>(static_cast<std::int32_t>(row->GetSize()), result->FCols);
            double* dst = cells + std::size_t(r) * result->FCols;
            std::copy(row->Read(), row->Read() + n, dst);
            std::fill(dst + n, dst + result->FCols, 0.0);
        }
        return result;
    }
    return Base::CreateUniversal(Other);
}

void TNZRealMatrixBuffer::CheckCell(std::int32_t ARow, std::int32_t ACol)
{
    if (ACol < 0 || ACol >= FCols) RaiseRangeError("Column out of range = %u", ACol);
    CheckRow(ARow);
}

void TNZRealMatrixBuffer::CheckRow(std::int32_t ARow)
{
    if (ARow < 0 || ARow >= FRows) RaiseRangeError("Row out of range = %u", ARow);
}

double TNZRealMatrixBuffer::GetItem(std::int32_t ARow, std::int32_t ACol)
{
    CheckCell(ARow, ACol);
    return Read()[std::size_t(ARow) * FCols + ACol];
}

void TNZRealMatrixBuffer::SetItem(std::int32_t ARow, std::int32_t ACol, double Value)
{
    Unique(true);
    CheckCell(ARow, ACol);
    Data()[std::size_t(ARow) * FCols + ACol] = Value;
}

INZRealBuffer::Ptr TNZRealMatrixBuffer::GetRow(std::int32_t Index)
{
    CheckRow(Index);
    return TNZRealBuffer::CreateData(Read() + std::size_t(Index) * FCols, static_cast<std::uint32_t>(FCols));
}

void TNZRealMatrixBuffer::SetRow(std::int32_t Index, const INZRealBuffer::Ptr& Buffer)
{
    Unique(true);
    CheckRow(Index);
    // A shorter row leaves the remaining cells as they were: 3 values written into 5 columns
    // change columns 0 to 2.
    const int n = std::min<int>(static_cast<int>(Buffer->GetSize()), FCols);
    ipp::ippsCopy_64f(Buffer->Read(), Data() + std::size_t(Index) * FCols, n);
}

void TNZRealMatrixBuffer::AssignArray(const ArrayRef& Source)
{
    SetSize(Source->GetRowCount(), Source->GetRowLength(), false);
    for (std::int32_t r = 0; r < FRows; ++r)
        SetRow(r, Source->GetRow(r));
}

// Calls f(source, destination, count) for the rows both sides have, over the shorter row length;
// cells beyond that keep their values. A 3 by 4 matrix with an array of 2 rows of 5 changes the 4
// cells of rows 0 and 1. GetRow of a matrix returns a copy, so a matrix can be its own Right.
template <class F>
void TNZRealMatrixBuffer::RowByRow(const ArrayRef& Right, F f)
{
    double* cells = Modify();
    const std::int32_t rows = std::min(Right->GetRowCount(), FRows);
    for (std::int32_t r = 0; r < rows; ++r) {
        auto row = Right->GetRow(r);
        const int n = std::min<int>(static_cast<int>(row->GetSize()), FCols);
        f(row->Read(), cells + std::size_t(r) * FCols, n);
    }
}

void TNZRealMatrixBuffer::AddArray(const ArrayRef& Right) { RowByRow(Right, ipp::ippsAdd_64f_I); }
// The matrix is the left operand: a cell of 5 and a right value of 2 give 3.
void TNZRealMatrixBuffer::SubtractArray(const ArrayRef& Right) { RowByRow(Right, ipp::ippsSub_64f_I); }
void TNZRealMatrixBuffer::MultiplyArray(const ArrayRef& Right) { RowByRow(Right, ipp::ippsMul_64f_I); }
void TNZRealMatrixBuffer::DivideArray(const ArrayRef& Right) { RowByRow(Right, DivideRealElements); }

void TNZRealMatrixBuffer::SetSize(std::int32_t ARows, std::int32_t ACols, bool PreserveData)
{
    // An empty shape sets the byte size to 0 without calling ResizeElements and keeps the other
    // dimension as given, so 0 by 5 still reports 5 columns.
    if (ARows == 0 || ACols == 0) {
        FCharSize = 0;
        FRows = ARows;
        FCols = ACols;
        ContainerChanged();
        return;
    }
    // An unchanged shape keeps the contents even when PreserveData is false.
    if (ARows == FRows && ACols == FCols) return;
    FRows = ARows;
    FCols = ACols;
    ResizeElements(static_cast<std::uint32_t>(ARows) * static_cast<std::uint32_t>(ACols), PreserveData);
}

void TNZRealMatrixBuffer::SetValue(double AValue) { real_value_ops::SetValue(*this, AValue); }
void TNZRealMatrixBuffer::AddValue(double AValue) { real_value_ops::AddValue(*this, AValue); }
void TNZRealMatrixBuffer::SubtractValue(double AValue) { real_value_ops::SubtractValue(*this, AValue); }
void TNZRealMatrixBuffer::MultiplyValue(double AValue) { real_value_ops::MultiplyValue(*this, AValue); }
// A divisor of 0 leaves the cells unchanged here, whereas DivideArray applies the zero-divisor
// rule to each element.
void TNZRealMatrixBuffer::DivideValue(double AValue) { real_value_ops::DivideValue(*this, AValue); }
void TNZRealMatrixBuffer::Zero() { real_value_ops::Zero(*this); }
