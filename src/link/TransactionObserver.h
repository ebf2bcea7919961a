#pragma once

#include <QByteArray>

class TransactionEngine;

/// Watches the transaction engine from the outside: told of every transmission, every received
/// chunk and the outcome of every try. It only reads what it is shown; the engine's decisions
/// and timing are the same with or without it.
class TransactionObserver
{
public:
    virtual ~TransactionObserver() = default;

    /// A request frame went out: engine.RequestBuffer[1 .. length], try engine.TryCount + 1 of
    /// the transaction (a TryCount of 0 starts a new transaction).
    virtual void requestSent(const TransactionEngine &engine, int length) = 0;
    /// A chunk arrived; decoded holds the bytes it added to RxBytes (possibly none).
    virtual void chunkReceived(const TransactionEngine &engine, const QByteArray &decoded) = 0;
    /// A try ended. received holds every byte decoded since the request went out, as it stood
    /// before the reply check; accepted is the check's answer (false when too few bytes came to
    /// check). On acceptance ReplyData and ReplyDataLength hold the reply.
    virtual void tryEnded(const TransactionEngine &engine, const QByteArray &received,
                          bool accepted)
        = 0;
    /// A chunk arrived whose bytes (decoded) were dropped as (part of) a reply that came too
    /// late to be the answer: after the try's time-out, or completing a reply sooner than the
    /// line could have carried the request and a reply to it. chunkReceived is not called for it.
    virtual void lateReceived(const TransactionEngine &engine, const QByteArray &decoded)
    {
        (void)engine;
        (void)decoded;
    }
};
