<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvTaskItemModel</name>
    <message>
        <source>Idle</source>
        <translation>空闲</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>正在启动</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>正在处理</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>正在停止</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>已中止</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>结束时间</translation>
    </message>
</context>
<context>
    <name>KvTaskMonitor</name>
    <message>
        <source>Task Monitor</source>
        <translation>任务监视器</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>询问</translation>
    </message>
    <message>
        <source>Are you sure to abort the task?</source>
        <translation>确定要中止该任务吗？</translation>
    </message>
    <message>
        <source>Clear all tasks</source>
        <translation>清除所有任务</translation>
    </message>
    <message>
        <source>Remove all windows</source>
        <translation>移除所有窗口</translation>
    </message>
    <message>
        <source>Task Information</source>
        <translation>任务信息</translation>
    </message>
    <message>
        <source>Clear this task</source>
        <translation>清除该任务</translation>
    </message>
    <message>
        <source>Abort this task</source>
        <translation>中止该任务</translation>
    </message>
    <message>
        <source>Remove this window</source>
        <translation>移除该窗口</translation>
    </message>
</context>
<context>
    <name>KvTaskTracker</name>
    <message>
        <source>Task Tracker</source>
        <translation>任务跟踪器</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>:</source>
        <translation>：</translation>
    </message>
    <message>
        <source>The job log %1 could not be written: %2.</source>
        <translation>作业日志 %1 无法写入：%2。</translation>
    </message>
    <message>
        <source>The job log %1 could not be closed: %2.</source>
        <translation>作业日志 %1 无法关闭：%2。</translation>
    </message>
</context>
</TS>
