// Replaced by the calculation engine.
namespace zelt_calc_placeholder { int unused = 0; }
