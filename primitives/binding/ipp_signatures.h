#pragma once
// The IPP types of the entry points that a binding unit binds before an own
// implementation of them is written (rows N(name) of the unit's list): the
// library's export may serve them, so the variable needs the IPP argument list
// and the IPP libraries' calling convention on this platform. A name leaves
// this file when own::<name> is written; its variable then takes the own
// implementation's type.

#include "primitives/binding/ipp_types.h"

namespace ipp_signature {

using ippsSVD_64f_D2L = IppStatus(Ipp64f** mSrcDst, Ipp64f* pDstW, Ipp64f** mDstV, int width, int height, int nIter);

} // namespace ipp_signature
