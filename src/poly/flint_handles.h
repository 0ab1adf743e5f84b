// Owning handles for the FLINT values of the polynomial kernel. Each one frees its value when it
// goes out of scope, so a fault thrown in the middle of a computation leaks nothing.
#pragma once

#include <arf.h>
#include <flint/fmpq.h>
#include <flint/fmpq_mpoly.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>

namespace qv::poly {

class Integer {
 public:
  Integer() { fmpz_init(v_); }
  explicit Integer(slong x) { fmpz_init_set_si(v_, x); }
  Integer(const Integer& o) { fmpz_init_set(v_, o.v_); }
  Integer(Integer&& o) noexcept : Integer() { fmpz_swap(v_, o.v_); }
  Integer& operator=(Integer o) noexcept {
    fmpz_swap(v_, o.v_);
    return *this;
  }
  ~Integer() { fmpz_clear(v_); }

  fmpz* get() { return v_; }
  const fmpz* get() const { return v_; }

 private:
  fmpz_t v_;
};

class Rational {
 public:
  Rational() { fmpq_init(v_); }
  explicit Rational(const Integer& z) : Rational() { fmpz_set(fmpq_numref(v_), z.get()); }
  Rational(const Rational& o) : Rational() { fmpq_set(v_, o.v_); }
  Rational(Rational&& o) noexcept : Rational() { fmpq_swap(v_, o.v_); }
  Rational& operator=(Rational o) noexcept {
    fmpq_swap(v_, o.v_);
    return *this;
  }
  ~Rational() { fmpq_clear(v_); }

  fmpq* get() { return v_; }
  const fmpq* get() const { return v_; }

 private:
  fmpq_t v_;
};

// A binary floating-point number of arb, of any precision.
class ArfValue {
 public:
  ArfValue() { arf_init(v_); }
  ArfValue(const ArfValue&) = delete;
  ArfValue& operator=(const ArfValue&) = delete;
  ~ArfValue() { arf_clear(v_); }
  arf_struct* get() { return v_; }

 private:
  arf_t v_;
};

// A polynomial in one variable with integer coefficients.
class IntPoly {
 public:
  IntPoly() { fmpz_poly_init(p_); }
  IntPoly(const IntPoly& o) : IntPoly() { fmpz_poly_set(p_, o.p_); }
  IntPoly(IntPoly&& o) noexcept : IntPoly() { fmpz_poly_swap(p_, o.p_); }
  IntPoly& operator=(IntPoly o) noexcept {
    fmpz_poly_swap(p_, o.p_);
    return *this;
  }
  ~IntPoly() { fmpz_poly_clear(p_); }

  fmpz_poly_struct* get() { return p_; }
  const fmpz_poly_struct* get() const { return p_; }
  slong degree() const { return fmpz_poly_degree(p_); }

 private:
  fmpz_poly_t p_;
};

// A polynomial in one variable with rational coefficients.
class RatPoly {
 public:
  RatPoly() { fmpq_poly_init(p_); }
  explicit RatPoly(const IntPoly& o) : RatPoly() { fmpq_poly_set_fmpz_poly(p_, o.get()); }
  RatPoly(const RatPoly& o) : RatPoly() { fmpq_poly_set(p_, o.p_); }
  RatPoly(RatPoly&& o) noexcept : RatPoly() { fmpq_poly_swap(p_, o.p_); }
  RatPoly& operator=(RatPoly o) noexcept {
    fmpq_poly_swap(p_, o.p_);
    return *this;
  }
  ~RatPoly() { fmpq_poly_clear(p_); }

  fmpq_poly_struct* get() { return p_; }
  const fmpq_poly_struct* get() const { return p_; }
  slong degree() const { return fmpq_poly_degree(p_); }
  bool is_zero() const { return fmpq_poly_is_zero(p_) != 0; }

 private:
  fmpq_poly_t p_;
};

// The ring Q[v0, ..., vn-1] in lexicographic order with v0 highest, so that the leading term
// of a polynomial is the one of highest degree in v0. Polynomials refer to their ring, which
// therefore neither moves nor is copied.
class PolyRing {
 public:
  explicit PolyRing(slong variables) : variables_(variables) {
    // FLINT wants at least one variable; an unused one costs nothing.
    fmpq_mpoly_ctx_init(ctx_, variables > 0 ? variables : 1, ORD_LEX);
  }
  PolyRing(const PolyRing&) = delete;
  PolyRing& operator=(const PolyRing&) = delete;
  ~PolyRing() { fmpq_mpoly_ctx_clear(ctx_); }

  const fmpq_mpoly_ctx_struct* get() const { return ctx_; }
  slong variables() const { return variables_; }

 private:
  slong variables_;
  fmpq_mpoly_ctx_t ctx_;
};

// A polynomial with rational coefficients in the variables of its ring.
class MPoly {
 public:
  explicit MPoly(const PolyRing& ring) : ring_(&ring) { fmpq_mpoly_init(p_, ctx()); }
  MPoly(const MPoly& o) : MPoly(*o.ring_) { fmpq_mpoly_set(p_, o.p_, ctx()); }
  MPoly(MPoly&& o) noexcept : MPoly(*o.ring_) { fmpq_mpoly_swap(p_, o.p_, ctx()); }
  // Both sides belong to the same ring.
  MPoly& operator=(MPoly o) noexcept {
    fmpq_mpoly_swap(p_, o.p_, ctx());
    return *this;
  }
  ~MPoly() { fmpq_mpoly_clear(p_, ctx()); }

  fmpq_mpoly_struct* get() { return p_; }
  const fmpq_mpoly_struct* get() const { return p_; }
  const PolyRing& ring() const { return *ring_; }
  const fmpq_mpoly_ctx_struct* ctx() const { return ring_->get(); }
  bool is_zero() const { return fmpq_mpoly_is_zero(p_, ctx()) != 0; }
  bool is_constant() const { return fmpq_mpoly_is_fmpq(p_, ctx()) != 0; }
  slong length() const { return fmpq_mpoly_length(p_, ctx()); }
  slong degree(slong var) const { return fmpq_mpoly_degree_si(p_, var, ctx()); }

 private:
  const PolyRing* ring_;
  fmpq_mpoly_t p_;
};

}  // namespace qv::poly
