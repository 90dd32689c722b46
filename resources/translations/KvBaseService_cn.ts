<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvAssistant</name>
    <message>
        <source>Quillon Assistant</source>
        <translation>Quillon 帮助</translation>
    </message>
    <message>
        <source>Unable to launch Assistant</source>
        <translation>无法启动帮助查看器</translation>
    </message>
</context>
<context>
    <name>KvElapsedDialog</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The application is idle for about 10 minuetes. It will quit in 10 seconds.</source>
        <translation>程序已空闲约 10 分钟，将在 10 秒后退出。</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>取消退出</translation>
    </message>
</context>
<context>
    <name>KvElapsedDialogPrivate</name>
    <message>
        <source>The application is idle for about 60 minuetes. It will quit in %1 seconds.</source>
        <translation>程序已空闲约 60 分钟，将在 %1 秒后退出。</translation>
    </message>
</context>
<context>
    <name>KvLocalSocket</name>
    <message>
        <source>Launching</source>
        <translation>正在启动</translation>
    </message>
    <message>
        <source>Lost connection. The application will quit right now!</source>
        <translation>连接已断开，程序将立即退出！</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The %1 operation took %2 milliseconds.</source>
        <translation>%1 操作耗时 %2 毫秒。</translation>
    </message>
</context>
</TS>
