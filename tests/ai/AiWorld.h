// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The presenter and every service behind it, all pointed at one local server. By default the
// server answers like the services do for a place outside the United States on a dry day: a
// forecast, no air quality, no alerts, no forecast office; the outlook is never asked for.

#include "ai/AiService.h"
#include "ai/MessagesClient.h"
#include "net/Clock.h"
#include "net/Endpoints.h"
#include "platform/MinuteForecastSource.h"
#include "sources/NwsService.h"
#include "sources/SpcService.h"
#include "weather/ForecastService.h"
#include "weather/NowcastService.h"

#include "Await.h"
#include "FakeServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace ai_test {

inline const QString kMessagesPath = QStringLiteral("/v1/messages");
inline const QString kForecastPath = QStringLiteral("/v1/forecast");
inline const QString kKey = QStringLiteral("sk-ant-test-0123456789abcdef");

// 2026-07-14T12:00:00Z, a Tuesday.
inline QDateTime noon()
{
    return QDateTime(QDate(2026, 7, 14), QTime(12, 0), Qt::UTC);
}

inline SavedLocation london()
{
    SavedLocation place;
    place.name = QStringLiteral("London");
    place.admin1 = QStringLiteral("England");
    place.country = QStringLiteral("United Kingdom");
    place.latitude = 51.5072;
    place.longitude = -0.1276;
    place.timezone = QStringLiteral("Europe/London");
    return place;
}

// A Messages reply made of the given content blocks.
inline FakeServer::Response messagesReply(
    const QJsonArray &content, const QString &stopReason = QStringLiteral("end_turn"), int status = 200)
{
    const QJsonObject reply { { QStringLiteral("type"), QStringLiteral("message") },
        { QStringLiteral("role"), QStringLiteral("assistant") }, { QStringLiteral("content"), content },
        { QStringLiteral("stop_reason"), stopReason } };
    return FakeServer::json(QJsonDocument(reply).toJson(QJsonDocument::Compact), status);
}

inline FakeServer::Response textReply(const QString &text, const QString &stopReason = QStringLiteral("end_turn"))
{
    return messagesReply(QJsonArray { QJsonObject {
                             { QStringLiteral("type"), QStringLiteral("text") }, { QStringLiteral("text"), text } } },
        stopReason);
}

inline FakeServer::Response errorReply(int status, const QString &message)
{
    const QJsonObject body { { QStringLiteral("type"), QStringLiteral("error") },
        { QStringLiteral("error"),
            QJsonObject { { QStringLiteral("type"), QStringLiteral("invalid_request_error") },
                { QStringLiteral("message"), message } } } };
    return FakeServer::json(QJsonDocument(body).toJson(QJsonDocument::Compact), status);
}

inline QJsonObject bodyOf(const FakeServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// The requests to the Messages API whose first user message starts with this text.
inline QList<FakeServer::Request> messagesStartingWith(const FakeServer &server, const QString &prefix)
{
    QList<FakeServer::Request> found;
    for (const FakeServer::Request &request : server.requests(kMessagesPath)) {
        const QJsonArray messages = bodyOf(request).value(QLatin1StringView("messages")).toArray();
        if (!messages.isEmpty() && messages.last()[QLatin1StringView("content")].toString().startsWith(prefix)) {
            found.append(request);
        }
    }
    return found;
}

struct AiWorld
{
    explicit AiWorld(MessagesClient::Timing timing = fastRetries())
        : endpoints(endpointsFor(server))
        , clock(noon())
        , forecasts(network, endpoints)
        , nws(network, endpoints, clock)
        , spc(network, endpoints, clock)
        , minutes(network, endpoints, clock)
        , nowcast(minutes, clock)
        , client(endpoints.anthropic, timing)
        , ai(client, AiService::Sources { forecasts, nws, spc, nowcast }, clock)
    {
        // The forecast text's request and the minute forecast share a path; the minute
        // forecast alone asks for past 15-minute steps.
        setForecast(FakeServer::fromFile(QStringLiteral("forecast_text/minimal_main.json")));
    }

    static MessagesClient::Timing fastRetries()
    {
        MessagesClient::Timing timing;
        timing.firstRetryWait = std::chrono::milliseconds(10);
        return timing;
    }

    static Endpoints endpointsFor(const FakeServer &server)
    {
        Endpoints e;
        for (const QString &name : Endpoints::fieldNames()) {
            e.applyOverrides(QJsonObject { { name, server.baseUrl() } });
        }
        return e;
    }

    void setForecast(const FakeServer::Response &forecast, const FakeServer::Response &minutely = dryMinutes())
    {
        server.routeHandler(kForecastPath, [forecast, minutely](const FakeServer::Request &r) {
            return r.queryKeys().contains(QStringLiteral("past_minutely_15")) ? minutely : forecast;
        });
    }

    static FakeServer::Response dryMinutes()
    {
        return FakeServer::json(R"({"minutely_15":{"time":[],"precipitation":[]}})");
    }

    // What the forecast text block alone renders for a place (the services are tested elsewhere).
    QString forecastText(const SavedLocation &place, bool fahrenheit = true, bool mph = true)
    {
        return test_support::await(
            forecasts.forecastSummary(place.latitude, place.longitude, place.timezone, fahrenheit, mph));
    }

    FakeServer server;
    QNetworkAccessManager network;
    Endpoints endpoints;
    FixedClock clock;
    ForecastService forecasts;
    NwsService nws;
    SpcService spc;
    MinuteForecastSource minutes;
    NowcastService nowcast;
    MessagesClient client;
    AiService ai;
};

} // namespace ai_test
