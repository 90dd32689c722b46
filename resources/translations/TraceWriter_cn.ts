<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>TraceWriter</name>
    <message>
        <source>Export SEGY</source>
        <translation>导出SEGY</translation>
    </message>
</context>
<context>
    <name>TraceWriterDialog</name>
    <message>
        <source>Export SEGY</source>
        <translation>导出SEGY</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>总计:</translation>
    </message>
    <message>
        <source>Note: if in red, the file may not exist, or be empty.</source>
        <translation>注意: 红色表示文件可能不存在或为空。</translation>
    </message>
    <message>
        <source>Re-sample</source>
        <translation>重采样</translation>
    </message>
    <message>
        <source>to:</source>
        <translation>到:</translation>
    </message>
    <message>
        <source>1000</source>
        <translation>1000</translation>
    </message>
    <message>
        <source>2000</source>
        <translation>2000</translation>
    </message>
    <message>
        <source>4000</source>
        <translation>4000</translation>
    </message>
    <message>
        <source>8000</source>
        <translation>8000</translation>
    </message>
    <message>
        <source>16000</source>
        <translation>16000</translation>
    </message>
    <message>
        <source>microsecond</source>
        <translation>微秒</translation>
    </message>
    <message>
        <source>(&gt; the interval of input file)</source>
        <translation>(&gt; 输入文件的采样间隔)</translation>
    </message>
    <message>
        <source>Trim trace length</source>
        <translation>截断道长度</translation>
    </message>
    <message>
        <source>ms   ( =0, one sample )</source>
        <translation>毫秒   ( =0, 一个采样点 )</translation>
    </message>
    <message>
        <source>Offset from</source>
        <translation>偏移距从</translation>
    </message>
    <message>
        <source>to</source>
        <translation>到</translation>
    </message>
    <message>
        <source>m   ( both 0, no limit )</source>
        <translation>米   ( 都为0, 不限制 )</translation>
    </message>
    <message>
        <source>Shot range:</source>
        <translation>炮范围:</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>from no.</source>
        <translation>从序号</translation>
    </message>
    <message>
        <source>Incr.:</source>
        <translation>增量:</translation>
    </message>
    <message>
        <source>Custom string( not null ):</source>
        <translation>自定义字符串( 非空 ):</translation>
    </message>
    <message>
        <source>The 1st output file:</source>
        <translation>第一个输出文件:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Initialize the dialog</source>
        <translation>初始化对话框</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>SEGY Files</source>
        <translation>SEGY文件</translation>
    </message>
    <message>
        <source>Sort the list</source>
        <translation>排序列表</translation>
    </message>
    <message>
        <source>Open(multiSelect)</source>
        <translation>打开(多选)</translation>
    </message>
    <message>
        <source>Error: the custom string for output names cannot be empty.</source>
        <translation>错误: 输出文件名的自定义字符串不能为空。</translation>
    </message>
    <message>
        <source>Error: the maximum offset must be bigger than the minimum.</source>
        <translation>错误: 最大偏移距必须大于最小偏移距。</translation>
    </message>
    <message>
        <source>Error: the end shot number must be equal to, or bigger than the start one.</source>
        <translation>错误: 结束炮号必须等于或大于起始炮号。</translation>
    </message>
</context>
<context>
    <name>TraceWriterJob</name>
    <message>
        <source>ExportSEGY: %1 ...</source>
        <translation>导出SEGY: %1 ...</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Re-sample</source>
        <translation>重采样</translation>
    </message>
    <message>
        <source>Output sample interval</source>
        <translation>输出采样间隔</translation>
    </message>
    <message>
        <source>microsecond</source>
        <translation>微秒</translation>
    </message>
    <message>
        <source>Trim trace</source>
        <translation>截断道</translation>
    </message>
    <message>
        <source>Output trace length</source>
        <translation>输出道长度</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source> ( = 0, one sample )</source>
        <translation> ( = 0, 一个采样点 )</translation>
    </message>
    <message>
        <source>( increment = %1 )</source>
        <translation>( 增量 = %1 )</translation>
    </message>
    <message>
        <source>Output shot range</source>
        <translation>输出炮范围</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>shot no. %1 - %2</source>
        <translation>炮序号 %1 - %2</translation>
    </message>
    <message>
        <source>Output offset range</source>
        <translation>输出偏移距范围</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
    <message>
        <source> ( both 0, no limit )</source>
        <translation> ( 都为0, 不限制 )</translation>
    </message>
    <message>
        <source>Export SEGY</source>
        <translation>导出SEGY</translation>
    </message>
    <message>
        <source>The jobs of exporting SEGY finished.</source>
        <translation>导出SEGY的作业已完成。</translation>
    </message>
    <message>
        <source>Input file</source>
        <translation>输入文件</translation>
    </message>
    <message>
        <source>Error: fail to create the file: %1</source>
        <translation>错误: 无法创建文件: %1</translation>
    </message>
    <message>
        <source>Error: the file is locked by another job: %1</source>
        <translation>错误: 文件被另一个作业锁定: %1</translation>
    </message>
    <message>
        <source>Warning: the output sample interval is invalid!</source>
        <translation>警告: 输出采样间隔无效!</translation>
    </message>
    <message>
        <source>Create output Segy index ...</source>
        <translation>创建输出Segy索引 ...</translation>
    </message>
    <message>
        <source>The job was aborted by the user.</source>
        <translation>作业被用户中止。</translation>
    </message>
    <message>
        <source>Number of output shots: </source>
        <translation>输出炮数: </translation>
    </message>
    <message>
        <source>Number of output traces: </source>
        <translation>输出道数: </translation>
    </message>
    <message>
        <source>Warning: the maximum output length is %1 ms.</source>
        <translation>警告: 最大输出长度为 %1 毫秒。</translation>
    </message>
    <message>
        <source>Export data ......</source>
        <translation>导出数据 ......</translation>
    </message>
    <message>
        <source>Export data, please wait ...</source>
        <translation>导出数据, 请稍候 ...</translation>
    </message>
    <message>
        <source>Incomplete output file %1 is deleted.</source>
        <translation>不完整的输出文件 %1 已删除。</translation>
    </message>
    <message>
        <source>Output file: %1</source>
        <translation>输出文件: %1</translation>
    </message>
    <message>
        <source>Error: the output shot sequence number must be less than %1!</source>
        <translation>错误: 输出炮序号必须小于 %1!</translation>
    </message>
    <message>
        <source>Warning: the output shot sequence number range: %1 - %2</source>
        <translation>警告: 输出炮序号范围: %1 - %2</translation>
    </message>
</context>
</TS>
