/*
 * Ties the init and clear calls of FLINT and Arb values to C++ scope; get() lends the raw pointer
 * to the C functions. Each constructor leaves the value at 0, so a sum can start without being
 * set. Only Rational can be copied or moved.
 */
#pragma once

#include <arb.h>
#include <arf.h>
#include <flint/fmpq.h>
#include <flint/fmpz.h>

namespace kurvolat {

// A FLINT rational that frees itself.
class Rational {
public:
    Rational() { fmpq_init(value_); }
    ~Rational() { fmpq_clear(value_); }
    Rational(const Rational& other) : Rational() { fmpq_set(value_, other.value_); }
    Rational& operator=(const Rational& other) {
        fmpq_set(value_, other.value_);
        return *this;
    }
    // The source receives the fresh 0 and stays initialised, so its destructor has something valid
    // to clear.
    Rational(Rational&& other) noexcept : Rational() { fmpq_swap(value_, other.value_); }
    Rational& operator=(Rational&& other) noexcept {
        fmpq_swap(value_, other.value_);
        return *this;
    }

    fmpq* get() { return value_; }
    const fmpq* get() const { return value_; }

private:
    fmpq_t value_;
};

// A FLINT integer that frees itself.
class Integer {
public:
    Integer() { fmpz_init(value_); }
    ~Integer() { fmpz_clear(value_); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;

    fmpz* get() { return value_; }
    const fmpz* get() const { return value_; }

private:
    fmpz_t value_;
};

// An Arb ball that frees itself.
class Ball {
public:
    Ball() { arb_init(value_); }
    ~Ball() { arb_clear(value_); }
    // A vector of balls must be made at its full size, since growing it would need a copy or a
    // move.
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    arb_struct* get() { return value_; }
    const arb_struct* get() const { return value_; }

private:
    arb_t value_;
};

// An Arb float, a ball's bound, that frees itself.
class Float {
public:
    Float() { arf_init(value_); }
    ~Float() { arf_clear(value_); }
    Float(const Float&) = delete;
    Float& operator=(const Float&) = delete;
    arf_struct* get() { return value_; }

private:
    arf_t value_;
};

}  // namespace kurvolat
