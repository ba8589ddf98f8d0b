/*
 * Separates access by row from the flat storage beneath it. Code that combines two arrays asks the
 * other one only for its row count, row length and rows, so an operand may be stored in another
 * way. The matrix adds access by cell and the data buffer interface, and serves both sets of row
 * methods from the same functions. Its shape lives in two fields beside the storage, from which
 * the place of a cell is computed.
 */
#pragma once
// TNZRealMatrixBuffer: doubles as FRows rows of FCols columns, stored row
// after row. Rows come and go as real buffers (copies, never views); element
// access checks the column before the row.

#include "data/buffers/real_buffer.h"

// Rows may differ in length: the matrix code takes the length from the row itself and uses
// GetRowLength only to size the destination.
class INZRealBufferArray : public virtual INZData {
public:
    static constexpr platform::Guid IID{0x7917F92D, 0xA6A1, 0x4209, {0x94, 0x91, 0xF3, 0x6F, 0x58, 0x9B, 0x10, 0x06}};
    using Ptr = platform::Ref<INZRealBufferArray>;

    // In the matrix this takes over the source's shape as well as its values.
    virtual void AssignArray(const Ptr& Source) = 0;
    virtual std::int32_t GetRowLength() = 0;
    virtual std::int32_t GetRowCount() = 0;
    virtual std::int32_t GetRowLengthAt(std::int32_t Index) = 0;
    virtual INZRealBuffer::Ptr GetRow(std::int32_t Index) = 0;
    virtual void SetRow(std::int32_t Index, const INZRealBuffer::Ptr& Buffer) = 0;
    virtual double GetElement(std::int32_t ARow, std::int32_t ACol) = 0;
    virtual void SetElement(std::int32_t ARow, std::int32_t ACol, double Value) = 0;
    // The matrix carries out the four array operations in place, with itself as the left operand.
    virtual void AddArray(const Ptr& Right) = 0;
    virtual void SubtractArray(const Ptr& Right) = 0;
    virtual void MultiplyArray(const Ptr& Right) = 0;
    virtual void DivideArray(const Ptr& Right) = 0;
    virtual void SetValue(double AValue) = 0;
    virtual void AddValue(double AValue) = 0;
    virtual void SubtractValue(double AValue) = 0;
    virtual void MultiplyValue(double AValue) = 0;
    virtual void DivideValue(double AValue) = 0;
    virtual void Zero() = 0;
    virtual void SetSize(std::int32_t ARows, std::int32_t ACols, bool PreserveData) = 0;
};

// All bases are virtual, so an interface reached by more than one path is a single subobject and
// converting to it is not ambiguous.
class INZRealMatrixBuffer : public virtual INZRealBufferArray,
                            public virtual INZDataBuffer,
                            public virtual INZElementAccess<double> {
public:
    static constexpr platform::Guid IID{0xF3CA41F1, 0x2B7E, 0x49F4, {0x8E, 0x08, 0x7B, 0x78, 0xE6, 0x03, 0x1B, 0x57}};
    using INZElementAccess<double>::GetItem;
    using INZElementAccess<double>::SetItem;

    virtual std::int32_t GetCols() = 0;
    virtual std::int32_t GetRows() = 0;
    // The using declarations above keep the inherited GetItem and SetItem visible, which these
    // overloads with row and column would otherwise hide.
    virtual double GetItem(std::int32_t ARow, std::int32_t ACol) = 0;
    virtual void SetItem(std::int32_t ARow, std::int32_t ACol, double Value) = 0;
    virtual INZRealBuffer::Ptr GetMatrixRow(std::int32_t Index) = 0;
    virtual void SetMatrixRow(std::int32_t Index, const INZRealBuffer::Ptr& Buffer) = 0;
};

// Passing itself to the base lets the base's Create functions return matrix references, whose
// dimensions the functions here then fill in. Code that changes the number of elements must change
// FRows and FCols with it.
class TNZRealMatrixBuffer : public TNZTypedBuffer<TNZRealMatrixBuffer, double, INZRealMatrixBuffer, TNZMemoryBuffer> {
public:
    using Base = TNZTypedBuffer<TNZRealMatrixBuffer, double, INZRealMatrixBuffer, TNZMemoryBuffer>;
    using ArrayRef = INZRealBufferArray::Ptr;

    // Leaves FRows and FCols at 0; CreateSize and CreateData set them once the base has built the
    // object.
    TNZRealMatrixBuffer(TNZSmartBuffer* ADataContainer, std::uint32_t AByteSize) : Base(ADataContainer, AByteSize) {}
    // A handle on Other's container; a matrix passes its dimensions on, any
    // other buffer becomes one row of all its doubles.
    explicit TNZRealMatrixBuffer(TNZGenericBuffer& Other);

    static platform::Ref<TNZRealMatrixBuffer> Create() { return CreateSize(0, 0); }
    static platform::Ref<TNZRealMatrixBuffer> CreateSize(std::int32_t ARows, std::int32_t ACols);
    static platform::Ref<TNZRealMatrixBuffer> CreateData(const double* AData, std::int32_t ARows, std::int32_t ACols);
    static platform::Ref<TNZRealMatrixBuffer> CreateValue(double AValue, std::int32_t ARows, std::int32_t ACols);
    // A matrix interface: shared as CreateCopy; another array: copied row by
    // row (missing columns 0); any other buffer: shared as one row.
    static platform::Ref<TNZRealMatrixBuffer> CreateUniversal(const platform::Ref<INZData>& Other);

    // The result refers to this same matrix, so writes through it change these cells.
    platform::Ref<INZRealBufferArray> GetMatArrayIntf() { return platform::Ref<INZRealBufferArray>(this); }

    using Base::GetItem;
    using Base::SetItem;
    std::int32_t GetCols() override { return FCols; }
    std::int32_t GetRows() override { return FRows; }
    double GetItem(std::int32_t ARow, std::int32_t ACol) override;
    void SetItem(std::int32_t ARow, std::int32_t ACol, double Value) override;
    INZRealBuffer::Ptr GetMatrixRow(std::int32_t Index) override { return GetRow(Index); }
    void SetMatrixRow(std::int32_t Index, const INZRealBuffer::Ptr& Buffer) override { SetRow(Index, Buffer); }

    void AssignArray(const ArrayRef& Source) override;
    std::int32_t GetRowLength() override { return FCols; }
    std::int32_t GetRowCount() override { return FRows; }
    // All rows share FCols, so the index plays no part.
    std::int32_t GetRowLengthAt(std::int32_t) override { return FCols; }
    INZRealBuffer::Ptr GetRow(std::int32_t Index) override;
    void SetRow(std::int32_t Index, const INZRealBuffer::Ptr& Buffer) override;
    double GetElement(std::int32_t ARow, std::int32_t ACol) override { return GetItem(ARow, ACol); }
    void SetElement(std::int32_t ARow, std::int32_t ACol, double Value) override { SetItem(ARow, ACol, Value); }
    void AddArray(const ArrayRef& Right) override;
    void SubtractArray(const ArrayRef& Right) override;
    void MultiplyArray(const ArrayRef& Right) override;
    void DivideArray(const ArrayRef& Right) override;
    void SetValue(double AValue) override;
    void AddValue(double AValue) override;
    void SubtractValue(double AValue) override;
    void MultiplyValue(double AValue) override;
    void DivideValue(double AValue) override;
    void Zero() override;
    void SetSize(std::int32_t ARows, std::int32_t ACols, bool PreserveData) override;

private:
    void CheckCell(std::int32_t ARow, std::int32_t ACol);
    void CheckRow(std::int32_t ARow);
    // Defined in the .cpp file beside its callers; a call from another file would find no
    // definition to instantiate.
    template <class F>
    void RowByRow(const ArrayRef& Right, F f);

    // FCols is also the distance between rows: with 4 columns, row 2 starts at element 8. Changing
    // it alone would shift the start of every row but the first.
    std::int32_t FCols = 0;
    std::int32_t FRows = 0;
};
