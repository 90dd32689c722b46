<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvFFIDSpecifier</name>
    <message>
        <source>To specified FFID</source>
        <translation>跳转到指定FFID</translation>
    </message>
    <message>
        <source>Total shots:</source>
        <translation>总炮数：</translation>
    </message>
    <message>
        <source>FFID:</source>
        <translation>FFID：</translation>
    </message>
    <message>
        <source>to start shot</source>
        <translation>到第一炮</translation>
    </message>
    <message>
        <source>backward 10% shots</source>
        <translation>后退10%炮</translation>
    </message>
    <message>
        <source>backward</source>
        <translation>后退</translation>
    </message>
    <message>
        <source>forward</source>
        <translation>前进</translation>
    </message>
    <message>
        <source>forward 10% shots</source>
        <translation>前进10%炮</translation>
    </message>
    <message>
        <source>to end shot</source>
        <translation>到最后一炮</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>KvFileLoader</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
</context>
<context>
    <name>KvTraceSlider</name>
    <message>
        <source>To here</source>
        <translation>滚动到此处</translation>
    </message>
    <message>
        <source>%1-screen left</source>
        <translation>向左%1屏</translation>
    </message>
    <message>
        <source>%1-screen right</source>
        <translation>向右%1屏</translation>
    </message>
    <message>
        <source>%1-trace left</source>
        <translation>向左%1道</translation>
    </message>
    <message>
        <source>%1-trace right</source>
        <translation>向右%1道</translation>
    </message>
    <message>
        <source>To specified ffid</source>
        <translation>跳转到指定FFID</translation>
    </message>
    <message>
        <source>To start</source>
        <translation>到开始</translation>
    </message>
    <message>
        <source>To end</source>
        <translation>到结尾</translation>
    </message>
</context>
</TS>
