#pragma once
// Calls an entry point of any type from its row's kinds: the argument types
// come from the entry point's own C++ type, the values from the kinds
// (argument_kinds.h), the opaque states from their family's builder. Each
// call runs in a child process of its own, so that a crash, a sanitizer
// report or a hang is seen as that call's outcome.

#include "tests/image/probe/call_frame.h"
#include "tests/image/probe/probe_states.h"

#include "primitives/binding/binding.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace argument_probe {

// The part type of a complex record (re, im), else the type itself.
template <class T>
struct ComplexPart {
    using type = T;
};
template <class T>
requires requires(T t) { t.re, t.im; }
struct ComplexPart<T> {
    using type = decltype(T::re);
};

template <class T>
constexpr bool kIsComplex = !std::is_same_v<typename ComplexPart<T>::type, T>;

template <class Pointee>
ArgType PointeeType(TypeClass cls, bool writable)
{
    using Scalar = typename ComplexPart<std::remove_cv_t<std::remove_all_extents_t<Pointee>>>::type;
    ArgType type = OfClass(cls);
    type.pointeeSize = sizeof(Pointee);
    type.scalarSize = sizeof(Scalar);
    type.floatingScalar = std::is_floating_point_v<Scalar>;
    type.writable = writable;
    if constexpr (std::is_integral_v<Scalar>) {
        type.minValue = static_cast<long long>(std::numeric_limits<Scalar>::min());
        type.maxValue = static_cast<long long>(std::numeric_limits<Scalar>::max());
    }
    return type;
}

template <class A>
ArgType TypeOf()
{
    if constexpr (std::is_pointer_v<A>) {
        using P = std::remove_pointer_t<A>;
        using Q = std::remove_cv_t<P>;
        if constexpr (kIsState<Q>) {
            return OfClass(TypeClass::state);
        } else if constexpr (std::is_pointer_v<Q>) {
            using Inner = std::remove_pointer_t<Q>;
            if constexpr (kIsState<std::remove_cv_t<Inner>>)
                return OfClass(TypeClass::madeState);
            else
                return PointeeType<Inner>(TypeClass::pointerToPointer, !std::is_const_v<Inner>);
        } else {
            return PointeeType<P>(TypeClass::pointer, !std::is_const_v<P>);
        }
    } else if constexpr (std::is_same_v<A, IppiSize>) {
        return OfClass(TypeClass::size);
    } else if constexpr (std::is_same_v<A, ImageRect>) {
        return OfClass(TypeClass::rect);
    } else if constexpr (std::is_same_v<A, ImagePoint>) {
        return OfClass(TypeClass::point);
    } else if constexpr (kIsComplex<A>) {
        return OfClass(TypeClass::complex);
    } else if constexpr (std::is_floating_point_v<A>) {
        return OfClass(TypeClass::floating);
    } else {
        static_assert(std::is_integral_v<A> || std::is_enum_v<A>);
        using U = std::conditional_t<std::is_enum_v<A>, int, A>;
        ArgType type = OfClass(TypeClass::integral);
        if constexpr (std::is_enum_v<A>) {
            type.minValue = INT_MIN;
            type.maxValue = INT_MAX;
        } else {
            type.minValue = static_cast<long long>(std::numeric_limits<U>::min());
            type.maxValue = static_cast<long long>(std::numeric_limits<U>::max());
        }
        return type;
    }
}

template <class A>
A ArgumentFrom(CallFrame& frame, std::size_t i)
{
    const Slot& slot = frame[i];
    if constexpr (std::is_pointer_v<A>) {
        using Q = std::remove_cv_t<std::remove_pointer_t<A>>;
        if constexpr (kIsState<Q>) {
            if (slot.state == Slot::StateUse::none) return nullptr;
            if (slot.state == Slot::StateUse::foreign) return static_cast<A>(frame.ForeignState());
            if (slot.state == Slot::StateUse::other) return reinterpret_cast<A>(OtherState<Q>());
            return NewState<Q>();
        } else {
            return reinterpret_cast<A>(slot.pointer);
        }
    } else if constexpr (std::is_same_v<A, IppiSize>) {
        return IppiSize{slot.fields[0], slot.fields[1]};
    } else if constexpr (std::is_same_v<A, ImageRect>) {
        return ImageRect{slot.fields[0], slot.fields[1], slot.fields[2], slot.fields[3]};
    } else if constexpr (std::is_same_v<A, ImagePoint>) {
        return ImagePoint{slot.fields[0], slot.fields[1]};
    } else if constexpr (kIsComplex<A>) {
        using Part = typename ComplexPart<A>::type;
        return A{static_cast<Part>(slot.real), static_cast<Part>(slot.imag)};
    } else if constexpr (std::is_floating_point_v<A>) {
        return static_cast<A>(slot.real);
    } else if constexpr (std::is_enum_v<A>) {
        return static_cast<A>(static_cast<int>(slot.integer));
    } else {
        return static_cast<A>(slot.integer);
    }
}

// What the child tells its parent, through memory both see.
struct ChildReport {
    int returned;       // the call came back
    int status;         // its status
    int wroteOnRefusal; // a refused call (-6, -8, -10, -14) changed a destination
};

template <class... A, std::size_t... I>
IppStatus CallWith(IppStatus (*entry)(A...), CallFrame& frame, std::index_sequence<I...>)
{
    // The arguments are made in order (a state before the call that takes it).
    std::tuple<A...> args{ArgumentFrom<A>(frame, I)...};
    frame.Snapshot();
    return std::apply(entry, args);
}

// The two halves a row needs of its entry point's type.
struct EntryAccess {
    std::vector<ArgType> (*types)();
    void (*call)(GenericEntry entry, const std::vector<Kind>& kinds, const Variation& variation, ChildReport& report);
};

template <class F>
struct Access;

template <class... A>
struct Access<IppStatus (*)(A...)> {
    static std::vector<ArgType> Types() { return {TypeOf<A>()...}; }
    static void Call(GenericEntry entry, const std::vector<Kind>& kinds, const Variation& variation,
                     ChildReport& report)
    {
        CallFrame frame(kinds, Types(), variation);
        const IppStatus status =
            CallWith(reinterpret_cast<IppStatus (*)(A...)>(entry), frame, std::index_sequence_for<A...>{});
        report.status = status;
        report.returned = 1;
        const bool refused = status == -6 || status == -8 || status == -10 || status == -14;
        report.wroteOnRefusal = refused && frame.WrittenSinceSnapshot();
    }
};

template <class F>
constexpr EntryAccess AccessOf()
{
    return EntryAccess{&Access<F>::Types, &Access<F>::Call};
}

// How one call in a child ended.
struct Outcome {
    ChildReport report{};
    int signal = 0;   // the signal that ended the child, 0 when it exited
    int exitCode = 0; // its exit code when it exited
    std::string stderrText;
};

// Runs the call in a child: a signal, a non-zero exit (a sanitizer's report),
// or a child that does not come back within the alarm is the parent's to judge.
inline Outcome RunInChild(const EntryAccess& access, GenericEntry entry, const std::vector<Kind>& kinds,
                          const Variation& variation)
{
    Outcome outcome;
    void* shared = mmap(nullptr, sizeof(ChildReport), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        outcome.stderrText = "mmap failed";
        outcome.exitCode = -1;
        return outcome;
    }
    auto* report = static_cast<ChildReport*>(shared);
    *report = ChildReport{};
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        munmap(shared, sizeof(ChildReport));
        outcome.stderrText = "pipe failed";
        outcome.exitCode = -1;
        return outcome;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[1]);
        alarm(30);
        access.call(entry, kinds, variation, *report);
        _exit(0);
    }
    close(pipeEnds[1]);
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
        if (got <= 0) break;
        if (outcome.stderrText.size() < 20000) outcome.stderrText.append(chunk, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int waitStatus = 0;
    if (child < 0) {
        outcome.exitCode = -1;
        outcome.stderrText = "fork failed";
    } else {
        waitpid(child, &waitStatus, 0);
        if (WIFSIGNALED(waitStatus))
            outcome.signal = WTERMSIG(waitStatus);
        else
            outcome.exitCode = WEXITSTATUS(waitStatus);
    }
    outcome.report = *report;
    munmap(shared, sizeof(ChildReport));
    return outcome;
}

} // namespace argument_probe
